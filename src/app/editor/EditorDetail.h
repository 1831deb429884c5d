#pragma once

#include "app/editor/EditorParts.h"

#include <QWidget>

/// The editor's detail column: the one pane that exists at a time, under the banner of a read-only scenario.
class EditorDetail : public QWidget
{
    Q_OBJECT

public:
    explicit EditorDetail(const EditorParts &editor);

private:
    void replacePane(QWidget *pane);

    QWidget *m_pane = nullptr;
};
