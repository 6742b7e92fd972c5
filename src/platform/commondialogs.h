#pragma once

#include "dialogs/earliertextsoffer.h"
#include "platform/messageboxes.h"
#include "print/printsetupchoice.h"

#include <QString>

/// A font as the font dialog offers and returns it.
struct FontChoice {
    QString name;
    float size = 0;
    bool bold = false;
    bool italic = false;

    // The property names of the other font holders, for copyFont().
    QString fontName() const { return name; }
    void setFontName(const QString &n) { name = n; }
    float fontSize() const { return size; }
    void setFontSize(float points) { size = points; }
    bool fontBold() const { return bold; }
    void setFontBold(bool b) { bold = b; }
    bool fontItalic() const { return italic; }
    void setFontItalic(bool i) { italic = i; }
};

/// The dialogs the program opens above its window. Each runs the boxes'
/// before-blocking hook first; each returns false on cancel and then leaves
/// its argument unchanged.
class CommonDialogs {
public:
    /// boxes: whose hook runs first, and where a dialog that cannot open
    /// says why.
    explicit CommonDialogs(MessageBoxes &boxes)
        : m_boxes(boxes)
    {
    }
    virtual ~CommonDialogs() = default;

    virtual bool chooseFont(FontChoice &font) = 0;
    virtual bool chooseColor(int &color) = 0;
    /// Print Setup: printer, paper and orientation among what offer holds,
    /// opening on offer.current. Returns true when confirmed, with the
    /// user's choice in choice; on cancel choice is unchanged. Where the
    /// offer says why no dialog can open, that reason is shown in the
    /// dialog's place, as the system's own dialog would say it.
    bool printSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice);

    /// The Earlier Texts dialog: the entry Restore was chosen for, or -1
    /// when it was closed.
    virtual int showEarlierTexts(const EarlierTextsOffer &offer) = 0;

    inline static const QString PrintSetupTitle = QStringLiteral("Print Setup");

protected:
    /// The Print Setup dialog itself; offer has at least one printer.
    virtual bool showPrintSetup(const PrintSetupOffer &offer, PrintSetupChoice &choice) = 0;

private:
    MessageBoxes &m_boxes;
};
