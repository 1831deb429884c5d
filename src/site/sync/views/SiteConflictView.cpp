/*
 * Lets the user compare the local and site versions of a record and keep both. The sheet looks its
 * record up by ID at the start and after each change in the workspace, then creates, updates or
 * removes the content under its header. The content works on its own copy of the record and builds
 * the two columns of text only when they are opened. Keeping both is left to the workspace:
 * success closes the sheet through the callback, while a `UserError` is shown in the content,
 * where the button can be used again.
 */
#include "site/sync/views/SiteConflictView.h"

#include "core/JSON.h"
#include "core/UserError.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "ui/Disclosure.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/Surfaces.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace {

constexpr int rowSpacing = 16;
constexpr int versionHeight = 240;
constexpr int versionInset = 12;
constexpr double versionRadius = 8;
constexpr int sheetMargin = 28;
constexpr int sheetMinimumWidth = 640;
constexpr int sheetMaximumWidth = 900;
constexpr int sheetIdealWidth = 760;

/// The text of one version, in the field colour, scrolling both ways.
class VersionBox : public QWidget
{
public:
    explicit VersionBox(const QString &title, const QString &text)
    {
        auto *editor = new QPlainTextEdit(text);
        editor->setReadOnly(true);
        // Comes after `setReadOnly`, which sets these flags itself and would undo the choice made
        // here.
        editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        editor->setAccessibleName(title);
        editor->setFrameShape(QFrame::NoFrame);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setFont(StudioStyle::monospacedFont(StudioStyle::font(TextStyle::Caption).pixelSize()));
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Neither the editor nor its viewport fills its background, so the rounded field painted
        // by this widget shows through.
        editor->viewport()->setAutoFillBackground(false);
        editor->setAutoFillBackground(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(versionInset, versionInset, versionInset, versionInset);
        layout->addWidget(editor);
        setFixedHeight(versionHeight);
        // The lines do not wrap, so the width of the text is ignored: the box takes what its
        // column gives and scrolls the rest.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Surfaces::fill(painter, rect(), versionRadius, StudioStyle::field(palette()));
    }
};

}

// `m_columns` is the layout of `m_versions`, so that widget has to be created first; the members
// are declared in that order.
SiteConflictContent::SiteConflictContent(SiteSyncRecord record, SiteSyncWorkspace &workspace,
                                         std::function<void(const SiteSyncRecord &copy)> onKept, QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_workspace(&workspace)
    , m_onKept(std::move(onKept))
    , m_versions(new QWidget)
    , m_columns(new QHBoxLayout(m_versions))
    , m_error(new StatusMessage)
{
    auto *explanation = new Label(Platform::wording("Le scénario a changé sur le Mac et sur le site. Conservez les "
                                                    "deux versions pour poursuivre votre travail."),
                                  TextStyle::Body, Ink::Secondary);
    explanation->setWordWrap(true);

    m_columns->setContentsMargins(0, 8, 0, 0);
    m_columns->setSpacing(rowSpacing);
    m_versions->hide();

    auto *keep = new StudioButton({"Conserver les deux versions"}, StudioButton::Look::Prominent);
    connect(keep, &StudioButton::clicked, this, &SiteConflictContent::keepBoth);

    auto *outcome =
        new Label(Platform::wording("Votre version devient une copie Mac indépendante, en attente de synchronisation."),
                  TextStyle::Caption, Ink::Secondary);
    outcome->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    column->addWidget(explanation);
    column->addWidget(new Disclosure("Examiner les versions", m_showJSON));
    column->addWidget(m_versions);
    column->addWidget(keep, 0, Qt::AlignLeft);
    column->addWidget(outcome);
    column->addWidget(m_error);

    m_showJSON.observe(this, [this](bool open) {
        // The columns are built at the first opening. Closing only hides them, so opening them
        // again costs nothing until `setRecord` empties the layout.
        if (open && m_columns->isEmpty())
            showVersions();
        m_versions->setVisible(open);
    });
}

void SiteConflictContent::setRecord(const SiteSyncRecord &record)
{
    // The sheet calls this at every change in the workspace, including changes to other records.
    // Stopping here keeps the scroll position and selection in versions that are already open.
    if (record == m_record)
        return;
    m_record = record;
    // Built again when the teacher next opens them.
    while (QLayoutItem *item = m_columns->takeAt(0)) {
        // `takeAt` only takes the item out of the layout: the column would stay a child of
        // `m_versions`, so the widget and its item are both deleted.
        delete item->widget();
        delete item;
    }
    // If the versions are open now, the emptied columns must be filled at once, since the observer
    // only acts on the disclosure.
    if (m_showJSON.get())
        showVersions();
}

QString SiteConflictContent::versionText(const Scenario &scenario)
{
    try {
        // A failure to write one version ends here: its box stays empty and the other version is
        // still shown.
        return QString::fromUtf8(JSON::pretty(scenario.fields));
    } catch (const UserError &) {
        return {};
    }
}

QWidget *SiteConflictContent::version(const QString &title, const Scenario &scenario)
{
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto *heading = new Label(title, TextStyle::Headline);
    heading->markAsHeading();
    rows->addWidget(heading);
    rows->addWidget(new VersionBox(title, versionText(scenario)));
    rows->addStretch(1);
    // With their own widths ignored and equal stretch, the two columns share the space evenly,
    // however long their titles are.
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return column;
}

void SiteConflictContent::showVersions()
{
    m_columns->addWidget(version(Platform::wording("Version du Mac"), m_record.local), 1);
    // Without a site version, the local one stands alone.
    if (const std::optional<SiteDesign> &site = m_record.remoteConflict) {
        m_columns->addWidget(version("Version du site · révision " + QString::number(site->revision), site->document),
                             1);
    }
}

void SiteConflictContent::keepBoth()
{
    if (!m_workspace)
        return;
    try {
        // The workspace may report the change during this call, and `lookUp` then hides this
        // content and schedules its deletion. The deletion waits for the event loop, so the
        // members used after the call are still there.
        const SiteSyncRecord copy = m_workspace->keepBoth(m_record.id);
        m_onKept(copy);
    } catch (const UserError &error) {
        m_error->setMessage(Platform::wording(error.message()), StatusMessage::Tone::Failure);
    }
}

SiteConflictView::SiteConflictView(SiteSyncWorkspace &workspace, QUuid recordID, QWidget *opener)
    : Sheet("Examiner le conflit", opener)
    , m_workspace(&workspace)
    , m_recordID(recordID)
    , m_column(new QVBoxLayout(this))
{
    auto *title = new Label("Examiner le conflit", StudioStyle::font(TextStyle::Title2, QFont::Bold));
    title->markAsHeading();
    auto *close = new StudioButton({"Fermer"});
    connect(close, &StudioButton::clicked, this, &Sheet::reject);

    auto *header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);

    m_column->setContentsMargins(sheetMargin, sheetMargin, sheetMargin, sheetMargin);
    m_column->setSpacing(20);
    m_column->addLayout(header);
    m_column->addStretch(1);
    setMinimumWidth(sheetMinimumWidth);
    setMaximumWidth(sheetMaximumWidth);
    resize(sheetIdealWidth, sizeHint().height());

    connect(&workspace, &SiteSyncWorkspace::recordsChanged, this, &SiteConflictView::lookUp);
    // The signal only reports later changes, so the content for the present state is created here.
    lookUp();
    InitialFocusReset::apply(this);
}

void SiteConflictView::lookUp()
{
    // The record is fetched again each time, as the copy held by the content may be out of date.
    const std::optional<SiteSyncRecord> record = m_workspace ? m_workspace->record(m_recordID) : std::nullopt;
    if (!record || !record->remoteConflict) {
        // Later: this may be the content's own click, keeping both versions.
        if (m_content) {
            m_content->hide();
            m_content->deleteLater();
        }
        return;
    }
    if (m_content) {
        m_content->setRecord(*record);
        return;
    }
    // The sheet has no use for the new copy: once both versions are kept, it only closes as
    // accepted.
    m_content = new SiteConflictContent(*record, *m_workspace, [this](const SiteSyncRecord &) { accept(); });
    // Index 1 lies between the header and the stretch added in the constructor, so the content
    // sits right under the title.
    m_column->insertWidget(1, m_content);
}
