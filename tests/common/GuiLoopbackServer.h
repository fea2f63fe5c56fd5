#pragma once
// A small HTTP/1.0 server on 127.0.0.1 that a test starts itself: serves the files of
// tests/fixtures/pages, canned responses by path, and paths that never answer. It records every
// request so tests can see what the browser asked for.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace guitest {

struct RecordedRequest
{
    QByteArray method;
    QString path;
    QString query;                        // decoded, without the "?"
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    bool isListening() const;
    QUrl url(const QString &path) const;

    // Answers path with body (200, the given content type).
    void setResponse(const QString &path, const QByteArray &body,
                     const QByteArray &contentType = "text/html; charset=utf-8");
    // The status line's code and text for path, e.g. "301 Moved Permanently" (default 200 OK).
    void setStatus(const QString &path, const QByteArray &status);
    // Header lines ("Name: value", each ended by CR LF) added to the answer for path.
    void setExtraHeaders(const QString &path, const QByteArray &headerLines);
    // Requests for path are accepted and never answered.
    void setHanging(const QString &path);
    // Requests for path are answered once a request for releasedBy arrives.
    void setHeldUntil(const QString &path, const QString &releasedBy);
    // Requests for path are answered after ms milliseconds.
    void setDelay(const QString &path, int ms);

    QList<RecordedRequest> requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QString &path) const;

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void write(QTcpSocket *socket, const RecordedRequest &request);
    void releaseHeldBy(const QString &path);

    QTcpServer *m_server;
    QHash<QString, QPair<QByteArray, QByteArray>> m_responses;
    QHash<QString, QByteArray> m_extraHeaders;
    QHash<QString, QByteArray> m_statuses;
    QSet<QString> m_hanging;
    QHash<QString, QString> m_releasedBy;
    QList<QPair<QPointer<QTcpSocket>, RecordedRequest>> m_held;
    QHash<QString, int> m_delays;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
};

// A harmless page ("Plain", a paragraph "still here" with id "mark"): what a tab shows when
// the hostile page next to it left it alone.
inline const QByteArray plainPageBody = "<html><head><title>Plain</title></head>"
                                        "<body><p id='mark'>still here</p></body></html>";

} // namespace guitest
