#include "ui/markdown/MarkdownPreview.h"

#include "core/Unicode.h"
#include "ui/StudioStyle.h"
#include "ui/markdown/MathPreview.h"
#include "ui/markdown/NativeMarkdown.h"
#include "ui/markdown/RichWebView.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int minimumMathHeight = 20;
constexpr int preferredWidth = 240;
/// Far more than the tallest preview holds at any width: a longer text is shown by its beginning, and "…".
constexpr qsizetype longestShownText = 100'000;
/// How far back from the cut a space is looked for, not to cut a word.
constexpr qsizetype wordSearch = 200;
/// Where the preview is not in sight yet.
constexpr int coveredByDefault = 2000;

/// The beginning of a text, up to a line break or a space.
QString excerpt(const QString &text)
{
    QString start = Unicode::prefix(text, longestShownText);
    for (qsizetype index = start.size() - 1; index > 0 && index >= start.size() - wordSearch; --index) {
        if (start[index].isSpace()) {
            start.truncate(index);
            break;
        }
    }
    return start;
}

}

MarkdownPreview::MarkdownPreview(double fontSize, QString placeholder, Formulas formulas, QWidget *parent)
    : QWidget(parent)
    , m_placeholder(std::move(placeholder))
    , m_fontSize(fontSize)
    , m_formulas(formulas)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(true);
}

MarkdownPreview::~MarkdownPreview() = default;

void MarkdownPreview::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    const bool wasCut = std::exchange(m_cut, text.size() > longestShownText);
    QString shown = m_cut ? excerpt(text) : text;
    // Typing far down a very long text changes nothing on show.
    if (wasCut && m_cut && shown == m_shown)
        return;
    m_shown = std::move(shown);
    m_content = Unicode::isBlank(m_shown)         ? Content::Blank
                : RichText::containsMath(m_shown) ? Content::Math
                                                  : Content::Prose;
    m_native.reset();
    if (m_formulas == Formulas::Picture)
        showPicture();
    else
        showLive();
    contentChanged();
}

void MarkdownPreview::setInSightOnly(bool inSightOnly)
{
    m_inSightOnly = inSightOnly;
    if (m_picture)
        m_picture->setInSightOnly(inSightOnly);
}

void MarkdownPreview::showPicture()
{
    if (m_content != Content::Math) {
        delete std::exchange(m_picture, nullptr);
        return;
    }
    if (!m_picture) {
        m_picture = new MathPreview(m_fontSize, this);
        m_picture->resize(size());
        m_picture->setInSightOnly(m_inSightOnly);
        connect(m_picture, &MathPreview::contentHeightChanged, this, &MarkdownPreview::contentChanged);
    }
    m_picture->setText(m_cut ? m_shown + QStringLiteral("\n\n…") : m_shown);
    m_picture->show();
}

void MarkdownPreview::showLive()
{
    if (m_content == Content::Math && !m_live) {
        m_live = new RichWebView(RichWebView::Kind::Sized, {.fontSize = m_fontSize}, this);
        connect(m_live, &RichWebView::contentHeightChanged, this, &MarkdownPreview::contentChanged);
        // Any of them moves or resizes the part of the preview that is in sight.
        for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
            ancestor->installEventFilter(this);
    }
    // Once loaded, the view is kept: a formula comes and goes while its dollar signs are typed.
    if (m_live) {
        m_live->setSections(m_sectionsHtml.of(m_cut ? m_shown + QStringLiteral("\n\n…") : m_shown));
        m_live->setVisible(m_content == Content::Math);
        placeLive();
    }
}

/// The web view covers the part in sight and a screenful on either side, rather than the whole of a long text,
/// whose pictures it would otherwise hold all at once. It moves, and its content with it, when that part leaves it.
void MarkdownPreview::placeLive()
{
    const QRect seen = seenArea();
    const QRect covered = m_live->geometry();
    if (covered.width() == width() && covered.contains(seen) && rect().contains(covered) && !covered.isEmpty())
        return;
    const int margin = seen.isEmpty() ? 0 : seen.height();
    const QRect wanted = seen.isEmpty()
                             ? QRect(0, 0, width(), std::min(height(), coveredByDefault))
                             : QRect(0, seen.top() - margin, width(), seen.height() + 2 * margin).intersected(rect());
    m_live->setGeometry(wanted);
    m_live->setScroll(wanted.top());
}

/// The part of the preview that its ancestors do not clip.
QRect MarkdownPreview::seenArea() const
{
    QRect seen = rect();
    QPoint origin;
    for (const QWidget *widget = this; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        origin += widget->pos();
        seen &= QRect(-origin, widget->parentWidget()->size());
    }
    return seen;
}

bool MarkdownPreview::eventFilter(QObject *, QEvent *event)
{
    if (m_live && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeLive();
    return false;
}

void MarkdownPreview::contentChanged()
{
    updateGeometry();
    update();
    emit heightChanged();
}

std::optional<int> MarkdownPreview::typesetHeight(int width) const
{
    if (m_content != Content::Math)
        return std::nullopt;
    return m_picture ? m_picture->contentHeight(width) : m_live->contentHeight();
}

NativeMarkdown &MarkdownPreview::native() const
{
    if (!m_native)
        m_native =
            std::make_unique<NativeMarkdown>(RichText::blocks(m_shown), m_fontSize, palette(),
                                             m_cut ? NativeMarkdown::Ending::Cut : NativeMarkdown::Ending::Whole);
    return *m_native;
}

int MarkdownPreview::heightForWidth(int width) const
{
    if (m_content == Content::Blank)
        return QFontMetrics(StudioStyle::font(m_fontSize)).height();
    if (m_content == Content::Prose)
        return native().height(width);
    const std::optional<int> typeset = typesetHeight(width);
    return std::max(typeset ? *typeset : native().height(width), minimumMathHeight);
}

QSize MarkdownPreview::sizeHint() const
{
    // Layouts go by `heightForWidth`; measuring the text at a width that it never gets would be wasted.
    return {preferredWidth, minimumMathHeight};
}

void MarkdownPreview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        m_native.reset();
    QWidget::changeEvent(event);
}

void MarkdownPreview::resizeEvent(QResizeEvent *)
{
    if (m_picture)
        m_picture->resize(size());
    if (m_live)
        placeLive();
}

void MarkdownPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_content == Content::Blank) {
        painter.setFont(StudioStyle::font(m_fontSize));
        painter.setPen(StudioStyle::ink(palette(), Ink::Tertiary));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_placeholder);
    } else if (!isTypeset()) {
        native().paint(painter, width(), event->rect());
    }
}

QString MarkdownPreview::linkAt(QPoint point) const
{
    return m_content == Content::Prose ? native().linkAt(point, width()) : QString();
}

void MarkdownPreview::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkAt(event->pos()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    event->ignore();
}

void MarkdownPreview::mousePressEvent(QMouseEvent *event)
{
    const QString link = linkAt(event->pos());
    if (event->button() == Qt::LeftButton && !link.isEmpty())
        QDesktopServices::openUrl(link);
    else
        event->ignore();
}
