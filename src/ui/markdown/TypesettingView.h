#pragma once

#include "ui/markdown/PageSections.h"
#include "ui/markdown/TypesettingJob.h"

#include <QImage>
#include <QTimer>
#include <QWebEngineView>

class RichPage;

/// A web view that never appears on screen and photographs one typeset text after another.
///
/// The engine does not say when a change has reached the widget. So the page paints a serial number, as a colour,
/// in a strip above the text, and the view waits until it sees that colour. The view keeps one size; a larger
/// text is moved across it tile by tile. The page keeps the last text, and is given only the sections that changed.
class TypesettingView : public QWebEngineView
{
    Q_OBJECT

public:
    TypesettingView();

    /// One job at a time: each ends with `finished`.
    void typeset(const TypesettingJob &job);
    [[nodiscard]] const std::optional<TypesettingJob> &job() const { return m_job; }

signals:
    /// The picture is null when the engine has failed, and the view is then of no further use.
    void finished(const TypesettingJob &job, const QImage &picture);

private:
    void sendJob();
    void showTile(QPoint origin);
    void checkFrame();
    void startPicture(int height);
    void copyTile();
    void endAtLastGap();
    void finishPicture();
    void finish(const QImage &picture);
    /// Makes up for a window whose screen has another pixel ratio than this view's.
    [[nodiscard]] double scale() const { return m_job->pixelRatio / devicePixelRatio(); }

    RichPage *m_page;
    SectionsHtml m_sectionsHtml;
    QStringList m_pageSections; ///< What the page holds.
    std::optional<TypesettingJob> m_job;
    QImage m_picture;
    QPoint m_tileOrigin;
    int m_rowsEnd = 0; ///< Below the last row to photograph.
    QRgb m_serial = 0;
    QTimer m_frameCheck;
    QTimer m_deadline;
};
