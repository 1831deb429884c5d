#pragma once

#include <QWidget>

class QPlainTextEdit;
class StudioButton;
class Label;

/// Licence et crédits: what Trevalune is built with, and under which terms. A full text is shown on request.
class LicenseWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LicenseWindow(QWidget *parent = nullptr);

private:
    [[nodiscard]] QWidget *makeList();
    [[nodiscard]] QWidget *makeDetail();
    void choose(int notice);
    void setTextShown(bool shown);

    int m_notice = 0;
    Label *m_name;
    Label *m_role;
    Label *m_license;
    StudioButton *m_toggle;
    QPlainTextEdit *m_text;
};
