#include "ui/Platform.h"

#include "core/Bundle.h"
#include "core/Patterns.h"

#include <QKeySequence>

namespace {

constexpr auto openGLVariable = "QT_XCB_GL_INTEGRATION";

/// The name under which the package installs the program's icon for the desktop, as its desktop entry says.
constexpr auto desktopIconName = "trevalune";
constexpr int desktopIconSide = 48;

/// Qt and the web engine each warn once that there is no OpenGL, in no logging category that could be turned off.
void hushMissingOpenGL()
{
    static const QtMessageHandler print =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            const bool isExpected = type == QtWarningMsg
                                    && (message.startsWith("QXcbIntegration: Cannot create platform OpenGL context")
                                        || message.startsWith("No suitable graphics backend found"));
            if (!isExpected)
                print(type, context, message);
        });
}

QString shortcutText(const QRegularExpressionMatch &match)
{
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    modifiers.setFlag(Qt::ShiftModifier, match.captured(1).contains(u'⇧'));
    modifiers.setFlag(Qt::AltModifier, match.captured(1).contains(u'⌥'));
    const auto key = Qt::Key(match.captured(2).front().unicode());
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::NativeText);
}

}

std::unique_ptr<QApplication> Platform::makeApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsSet(openGLVariable))
        return std::make_unique<QApplication>(argc, argv);
    hushMissingOpenGL();
    qputenv(openGLVariable, "none");
    auto application = std::make_unique<QApplication>(argc, argv);
    // The programs that we start later, such as the browser, must not inherit it.
    qunsetenv(openGLVariable);
    return application;
}

QIcon Platform::appIcon(const Bundle &bundle)
{
    if (const std::optional<QString> file = bundle.path("AppIcon.svg")) {
        const QIcon icon(*file);
        if (!icon.pixmap(QSize(desktopIconSide, desktopIconSide)).isNull())
            return icon;
    }
    return QIcon::fromTheme(desktopIconName);
}

QString Platform::wording(QString text)
{
    static const std::pair<QString, QString> terms[] = {
        {"copie Mac indépendante", "copie indépendante sur cet ordinateur"},
        {"ce Mac", "cet ordinateur"},
        {"Ce Mac", "Cet ordinateur"},
        {"votre Mac", "votre ordinateur"},
        {"Votre Mac", "Votre ordinateur"},
        {"sur Mac", "sur cet ordinateur"},
        {"sur le Mac", "sur cet ordinateur"},
        {"du Mac", "de cet ordinateur"},
        {"le Finder", "le gestionnaire de fichiers"},
        {"⌘↩", "Ctrl+Retour"},
        {"↩", "Retour"},
    };
    static const QRegularExpression shortcut("([⇧⌥]*)⌘([A-Z0-9,])");
    for (const auto &[theirs, ours] : terms)
        text.replace(theirs, ours);
    return Patterns::replaced(text, shortcut, shortcutText);
}
