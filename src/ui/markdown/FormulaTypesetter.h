#pragma once

#include "ui/markdown/TypesettingJob.h"

#include <QCache>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class TypesettingView;

/// Turns texts with formulas into pictures. A web view costs some 55 MB, so all inert previews share this one.
class FormulaTypesetter : public QObject
{
    Q_OBJECT

public:
    /// Gets a null picture when the engine has failed.
    using Receiver = std::function<void(const QImage &)>;

    /// Lives as long as the application. The engine only starts with the first request.
    [[nodiscard]] static FormulaTypesetter &shared();

    /// Null unless the job was done recently. Only whole pictures are kept.
    [[nodiscard]] QImage cached(const TypesettingJob &job) const;

    /// Answers at once from the cache, or later if `client` still lives. A client waits for one job at most: asking
    /// again replaces it. Clients that are in sight are served first.
    void request(const TypesettingJob &job, const QWidget *client, Receiver receive);

signals:
    /// A job has gone through the engine.
    void pictureMade();

private:
    struct Request
    {
        TypesettingJob job;
        QPointer<const QWidget> client;
        Receiver receive;
    };

    explicit FormulaTypesetter(QObject *parent);

    void startNext();
    void finish(const TypesettingJob &job, const QImage &picture);
    void answer(const TypesettingJob &job, const QImage &picture);

    QList<Request> m_requests;
    QCache<TypesettingJob, QImage> m_pictures;
    TypesettingView *m_view = nullptr;
    int m_failuresInARow = 0;
};
