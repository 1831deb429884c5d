#pragma once

#include "ui/markdown/TypesettingJob.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

/// A text with formulas, as a picture from the shared typesetter. It keeps the last picture until the next is there.
class MathPreview : public QWidget
{
    Q_OBJECT

public:
    MathPreview(double fontSize, QWidget *parent);

    void setText(const QString &text);
    /// While its text is edited elsewhere, over it, only the part in sight is typeset again; the rest is left empty
    /// until it comes into sight or this ends, when it is made whole.
    void setInSightOnly(bool inSightOnly);

    /// Nothing before the first picture, and when the engine has failed. The height of the picture on show
    /// stands in for that of a width not typeset yet.
    [[nodiscard]] std::optional<int> contentHeight(int width) const;

signals:
    void contentHeightChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] TypesettingJob job(int width) const;
    void refresh(std::chrono::milliseconds delay = {});
    void request();
    void setPicture(const QImage &picture);

    QString m_text;
    int m_fontSize;
    bool m_inSightOnly = false;
    TypesettingJob m_job; ///< The last one asked for.
    QImage m_picture;
    TypesettingJob m_pictureJob; ///< What made the picture on show.
    QTimer m_requestTimer;
};
