// The baseline of the typing benchmark: a bare QPlainTextEdit as the whole
// window, holding FILE, word-wrapped with --wrap. Insert switches overwrite
// on and off, as in the other editors measured.
//   bare_editor [--wrap] FILE
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

class BareEditor : public QPlainTextEdit {
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
            setOverwriteMode(!overwriteMode());
        else
            QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool wrap = args.removeAll(QStringLiteral("--wrap")) > 0;
    if (args.size() != 1)
        return 2;
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    BareEditor editor;
    editor.setWindowTitle(QStringLiteral("Bare editor"));
    editor.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    editor.setPlainText(QString::fromUtf8(file.readAll()));
    editor.resize(640, 480);
    editor.show();
    return app.exec();
}
