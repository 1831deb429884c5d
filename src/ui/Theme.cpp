/*
 * Sets up the look and language of the whole application and builds its light and dark palettes.
 * `install` starts with the light palette and replaces it whenever DesktopScheme reports a change.
 * It also puts an event filter on the application, which sees the events of every widget. That
 * filter clears the window flag that `showsFocus` reads, so a mouse press ends the drawing of
 * focus rings until Qt sets the flag again.
 */
#include "ui/Theme.h"

#include "ui/ApplicationStyle.h"
#include "ui/DesktopScheme.h"
#include "ui/PlainText.h"
#include "ui/StudioStyle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>

namespace {

// The base colours of one scheme. `palette` initialises them by position, so the order here must
// match its two lists.
struct Colors
{
    QColor canvas;
    QColor surface;
    QColor button;
    QColor text;
    QColor accent;
    QColor link;
};

/// The two habits that every widget shares.
class WidgetManners : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application also meets objects that are not widgets; this check is what
        // makes the cast below valid.
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Focus rings go away as soon as the teacher takes the mouse again.
        if (event->type() == QEvent::MouseButtonPress)
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        // A tooltip often quotes the document, and Qt would guess that it is HTML.
        if (event->type() == QEvent::ToolTip && !widget->toolTip().isEmpty()) {
            PlainText::showToolTip(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget);
            // Stops the event here, or the widget would go on to show Qt's own tooltip as well. An
            // empty tooltip passes through, for a widget that answers the event itself.
            return true;
        }
        return false;
    }
};

void speakFrench()
{
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    auto *translator = new QTranslator(qApp);
    // If the catalogue does not load, Qt's stock texts stay untranslated, but numbers and dates
    // still follow the French locale.
    if (translator->load(french, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}

void Theme::install()
{
    speakFrench();
    QApplication::setStyle(new ApplicationStyle);
    QApplication::setFont(StudioStyle::font(TextStyle::Body));
    QApplication::setPalette(palette(Scheme::Light));
    // Tooltips are dark in both schemes: the handler below replaces only the application's
    // palette.
    QToolTip::setPalette(palette(Scheme::Dark));
    QToolTip::setFont(StudioStyle::font(TextStyle::Callout));
    qApp->installEventFilter(new WidgetManners(qApp));
    QObject::connect(new DesktopScheme(qApp), &DesktopScheme::changed,
                     [](Scheme scheme) { QApplication::setPalette(palette(scheme)); });
}

QPalette Theme::palette(Scheme scheme)
{
    const Colors colors = scheme == Scheme::Dark ? Colors{0x1B1C20, 0x26282D, 0x35373E, 0xEDEEF2, 0x4A72E8, 0x8FADFF}
                                                 : Colors{0xF4F5F7, 0xFFFFFF, 0xFFFFFF, 0x1B1F29, 0x3A63DE, 0x2F57CF};
    // Steps from the ground towards the text, so they darken in the light scheme and brighten in
    // the dark one. At 0.25 the light ground's red goes from 244 to about 190.
    const auto shade = [&](double amount) { return StudioStyle::mixed(colors.canvas, colors.text, amount); };
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, colors.canvas},      {QPalette::WindowText, colors.text},
        {QPalette::Base, colors.surface},       {QPalette::AlternateBase, colors.canvas},
        {QPalette::Text, colors.text},          {QPalette::PlaceholderText, shade(0.48)},
        {QPalette::Button, colors.button},      {QPalette::ButtonText, colors.text},
        {QPalette::BrightText, Qt::white},      {QPalette::Highlight, colors.accent},
        {QPalette::HighlightedText, Qt::white}, {QPalette::Link, colors.link},
        {QPalette::LinkVisited, colors.link},   {QPalette::ToolTipBase, colors.button},
        {QPalette::ToolTipText, colors.text},   {QPalette::Light, colors.button},
        {QPalette::Midlight, shade(0.06)},      {QPalette::Mid, shade(0.14)},
        {QPalette::Dark, shade(0.25)},          {QPalette::Shadow, Qt::black},
    };
    QPalette palette;
    // Without a group, `setColor` writes the active, inactive and disabled colours alike, so the
    // disabled exceptions must come after this loop.
    for (const auto &[role, color] : roles)
        palette.setColor(role, color);
    // Text keeps its colour: a read-only scenario is disabled, and is there to be read.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, shade(StudioStyle::disabledOpacity));
    return palette;
}

void Theme::forceDark(QWidget *window)
{
    // Colours set on the window itself outrank the application's, so a later change of scheme
    // leaves them as they are.
    window->setPalette(palette(Scheme::Dark));
}

bool Theme::showsFocus(const QWidget *widget)
{
    // Qt keeps this attribute on the window, not on the widget that has the focus.
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}
