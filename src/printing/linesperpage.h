#pragma once

class Messages;
class Printer;
class Settings;

/// How many lines of the printer font fit on a page: measured by a trial job
/// on the first print, kept in the settings, and forgotten when the font size
/// changes.
class LinesPerPage {
public:
    LinesPerPage(const Settings &settings, const Messages &messages);

    /// 0 while no count is known: the next print measures it.
    int count() const { return m_count; }
    void setCount(int lines) { m_count = lines; }

    /// Takes the count the settings keep (0 when there is none).
    void readSetting();
    /// Counts the lines of the printer font that fit on page 1 of a trial
    /// job, keeps the count in the settings and says how it went.
    void measure(Printer &printer);
    /// The font size changed: the count no longer holds.
    void reset();

private:
    const Settings &m_settings;
    const Messages &m_messages;
    int m_count = 0;
};
