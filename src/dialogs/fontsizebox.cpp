#include "dialogs/fontsizebox.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

namespace {

const QString PointSizes = QStringLiteral("scribletPointSizes");

// The range of Qt's own size box.
constexpr double MinPoints = 1;
constexpr double MaxPoints = 512;

// Qt's size box is the dialog's one box for whole numbers; once set up here
// it is known by its own validator.
QLineEdit *sizeEdit(const QFontDialog &dialog)
{
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        const QValidator *validator = edit->validator();
        if (qobject_cast<const QIntValidator *>(validator)
            || (validator && validator->objectName() == PointSizes))
            return edit;
    }
    return nullptr;
}

// The number in text, read with the full stop or the locale's decimal sign.
std::optional<double> pointsIn(const QString &text)
{
    QString number = text.trimmed();
    number.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double points = QLocale::c().toDouble(number, &ok);
    return ok ? std::optional(points) : std::nullopt;
}

// Digits with at most one decimal sign are typed as they come; a size out of
// range or unfinished stays in the box, where OK refuses it.
class PointSizeValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const QString sign = QRegularExpression::escape(QLocale().decimalPoint());
        static const QString shape = QStringLiteral("^\\s*\\d*(?:(?:\\.|%1)\\d*)?\\s*$");
        if (!QRegularExpression(shape.arg(sign)).match(input).hasMatch())
            return Invalid;
        const std::optional<double> points = pointsIn(input);
        return points && *points >= MinPoints && *points <= MaxPoints ? Acceptable : Intermediate;
    }
};

QString shownSize(float size)
{
    QString text = QString::number(double(size), 'g', 6);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Keeps the box, the sample and OK in step with the size typed or chosen
// last. Qt builds the sample from the whole number in the box, and writes
// its whole size back into the box (with the box's signals blocked)
// whenever the family or the style changes: the typed size is put back, the
// sample gets it, and OK is open only for a size the box can take. That Qt
// writes the size back is a Qt 6.4 internal:
// DesktopDialogsTest::fontDialogFamilyChangeKeepsTypedSize guards it.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QFontDialog &dialog, QLineEdit &box)
        : QObject(&dialog)
        , m_box(box)
        , m_sample(dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit")))
        , m_text(box.text())
    {
        if (m_sample)
            m_sampleBox = qobject_cast<QGroupBox *>(m_sample->parentWidget());
        if (m_sampleBox)
            m_sampleTitle = m_sampleBox->title();
        if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
            m_ok = buttons->button(QDialogButtonBox::Ok);
        // After Qt's own handlers, which were connected first.
        connect(&box, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_text = text;
            update();
        });
        connect(&dialog, &QFontDialog::currentFontChanged, this, &SizeKeeper::update);
        update();
    }

private:
    void update()
    {
        if (m_box.text() != m_text) {
            const QSignalBlocker blocker(&m_box);
            m_box.setText(m_text);
        }
        const std::optional<double> points = pointsIn(m_text);
        if (m_sample && m_box.hasAcceptableInput() && points && m_sample->font().pointSizeF() != *points) {
            QFont font = m_sample->font();
            font.setPointSizeF(*points);
            m_sample->setFont(font);
        }
        showDrawnSize(points);
        if (m_ok)
            m_ok->setEnabled(m_box.hasAcceptableInput());
    }

    // The screen draws a font in whole pixels: a size between two of them
    // (7.8 points is 10.4 pixels at 96 dots an inch) is drawn in the nearest
    // one (10 pixels, 7.5 points). The sample's title says so.
    void showDrawnSize(std::optional<double> typed)
    {
        if (!m_sampleBox)
            return;
        const double drawn = QFontInfo(m_sample->font()).pointSizeF();
        const bool differs = m_box.hasAcceptableInput() && typed && qAbs(drawn - *typed) > 0.001;
        m_sampleBox->setTitle(differs
                ? QStringLiteral("%1: drawn at %2 points").arg(m_sampleTitle, shownSize(float(drawn)))
                : m_sampleTitle);
    }

    QLineEdit &m_box;
    QLineEdit *m_sample;
    QGroupBox *m_sampleBox = nullptr;
    QString m_sampleTitle;
    QPushButton *m_ok = nullptr;
    QString m_text;
};

} // namespace

namespace FontSizeBox {

bool takeFractions(QFontDialog &dialog, float size)
{
    QLineEdit *box = sizeEdit(dialog);
    if (!box)
        return false;
    auto *validator = new PointSizeValidator(box);
    validator->setObjectName(PointSizes);
    box->setValidator(validator);
    if (size > 0)
        box->setText(shownSize(size));
    new SizeKeeper(dialog, *box);
    return true;
}

std::optional<float> size(const QFontDialog &dialog)
{
    const QLineEdit *box = sizeEdit(dialog);
    if (!box || !box->hasAcceptableInput())
        return std::nullopt;
    const std::optional<double> points = pointsIn(box->text());
    return points ? std::optional(float(*points)) : std::nullopt;
}

} // namespace FontSizeBox
