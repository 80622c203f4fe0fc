#pragma once

#include <QObject>
#include <QString>
#include <QStringDecoder>

#include <memory>

class SocketDevice;

// A TCP client socket that carries UTF-8 text.
//
// Reports: connected(); closed() when the other side ends the connection (never an
// I/O error); textReceived() with whole characters only, since the decoder keeps a
// character split across reads until its last byte arrives; ioError() for a failed
// connect or a broken connection; securityError() for a refused security check.
// Closing from this side reports nothing, and an ended socket reports nothing more.
class TextSocket : public QObject
{
    Q_OBJECT

public:
    explicit TextSocket(QObject *parent = nullptr);
    ~TextSocket() override;

    void connectToHost(const QString &host, quint16 port);
    // The platform's connected flag: true only while the connection is open.
    bool isConnected() const;
    // True from connectToHost until the connection ends.
    bool isOpenOrOpening() const;
    void close();

    // Writes the text as UTF-8; false, with nothing written, when the connection is not open.
    bool writeText(const QString &text);
    void flush();

signals:
    void connected();
    void closed();
    void textReceived(const QString &text);
    void ioError(const QString &message);
    void securityError(const QString &message);

private:
    void readAvailable();
    void onError(int failure, const QString &message);
    void onDisconnected();
    void end();

    // The network module's side, made with the first connect.
    std::unique_ptr<SocketDevice> socket;
    QStringDecoder decoder{QStringDecoder::Utf8};
    bool ended = false;
};
