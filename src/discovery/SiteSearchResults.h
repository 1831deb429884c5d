#pragma once

#include "platform/Browser.h"
#include "ui/KeyedRows.h"
#include "ui/StatusMessage.h"

#include <QPointer>
#include <QScrollArea>

class Label;
class QVBoxLayout;
class SiteSearchModel;
class Spinner;
class StudioButton;
struct SiteSearchResult;

/// What a search of the account site has found, under a line that says how it stands. Each result can be opened
/// in the browser, or its link copied to be shared; further pages come on request.
class SiteSearchResults : public QScrollArea
{
    Q_OBJECT

public:
    SiteSearchResults(SiteSearchModel &model, Browser::Opener browser, QWidget *parent = nullptr);

private:
    void showModel();
    /// What came of it is told on the result's row.
    void open(const SiteSearchResult &result, QWidget *row);
    void share(const SiteSearchResult &result, QWidget *row);
    /// Only the row of the last action says how it went.
    void tell(QWidget *row, const QString &text, StatusMessage::Tone tone);
    [[nodiscard]] QWidget *makeRow(const QString &key);

    SiteSearchModel &m_model;
    Browser::Opener m_browser;
    Spinner *m_spinner;
    Label *m_status;
    StatusMessage *m_problem;
    QVBoxLayout *m_rowLayout;
    QPointer<QWidget> m_noticed;
    KeyedRows<QString, QWidget> m_rows;
    StudioButton *m_more;
};
