#pragma once

#include "core/Binding.h"
#include "model/Scenario.h"

#include <QListView>

/// The sidebar's rows of moments: number, title and duration. Only the rows on screen cost anything.
/// A row is pressed, never selected.
class MomentList : public QListView
{
    Q_OBJECT

public:
    explicit MomentList(const Binding<Scenario> &scenario, QWidget *parent = nullptr);

signals:
    void chosen(const QString &id);
    void menuRequested(const QString &id, QPoint globalPosition);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
