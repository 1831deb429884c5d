#include "app/editor/EditorDetail.h"

#include "app/editor/EditorPanes.h"
#include "site/sync/views/ReadOnlyBanner.h"

EditorDetail::EditorDetail(const EditorParts &editor)
{
    // The column has the same least width whatever its pane would like.
    setMinimumWidth(400);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *readOnlyBanner = new ReadOnlyBanner(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(readOnlyBanner);

    editor.context.readOnly.observe(readOnlyBanner, std::bind_front(&QWidget::setVisible, readOnlyBanner));
    editor.state.pane().observe(this,
                                [this, &editor](StudioPane pane) { replacePane(EditorPanes::make(pane, editor)); });
}

void EditorDetail::replacePane(QWidget *pane)
{
    if (m_pane) {
        // Left to itself, the focus would move on to some other text field.
        if (m_pane->isAncestorOf(window()->focusWidget()))
            window()->setFocus();
        // The old pane may be what asked for the new one, and still be running.
        m_pane->hide();
        m_pane->deleteLater();
    }
    m_pane = pane;
    static_cast<QBoxLayout *>(layout())->addWidget(pane, 1);
}
