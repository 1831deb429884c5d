#pragma once

#include <QWidget>

class MarkdownEditorController;

/// The row of formatting keys. The formula assistant opens under the last one.
class MarkdownToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit MarkdownToolbar(MarkdownEditorController *controller, QWidget *parent = nullptr);
};
