#pragma once

#include "app/editor/EditorParts.h"

#include <QWidget>

/// The editor's table of contents: its panes and its moments, under the search of the account site.
class EditorSidebar : public QWidget
{
    Q_OBJECT

public:
    explicit EditorSidebar(const EditorParts &editor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *makeSearchBar();
    [[nodiscard]] QWidget *makeStudioSections();
    [[nodiscard]] QWidget *makeMomentList();
    [[nodiscard]] QWidget *makeAddButton();

    const EditorParts &m_editor;
};
