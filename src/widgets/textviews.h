#pragma once

#include <array>

class TextView;

/// The program's two text views, unwrapped (0) and word-wrapped (1), and
/// which of them is the active one: every command reads and changes the text
/// through the active view.
class TextViews {
public:
    TextView *&operator[](int index) { return m_views[index]; }
    TextView *operator[](int index) const { return m_views[index]; }
    TextView &active() const { return *m_views[m_activeIndex]; }
    int activeIndex() const { return m_activeIndex; }
    void setActiveIndex(int index) { m_activeIndex = index; }

    auto begin() const { return m_views.begin(); }
    auto end() const { return m_views.end(); }

private:
    std::array<TextView *, 2> m_views{};
    int m_activeIndex = 0;
};
