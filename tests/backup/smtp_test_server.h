#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 (tests/backup/smtp_server.py on Debian's
// python3-aiosmtpd), started for one test and stopped when the object goes.
class SmtpTestServer {
public:
    // RogueCertificate: a certificate from an authority nobody trusts; OtherHostCertificate:
    // one from the trusted test authority, made out to another host name.
    enum class Mode { StartTls, RogueCertificate, OtherHostCertificate, NoStartTls, Silent };
    static inline const QString kUser = QStringLiteral("backup@school.example");
    static inline const QString kPassword = QStringLiteral("s3cret pass");

    explicit SmtpTestServer(Mode mode, bool hold = false);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int port() const { return m_port; }
    QString folder() const { return m_folder.path(); }
    // The paths of the messages received so far, in order.
    QStringList messages() const;
    // With hold: true once a message's data has arrived; release() lets the server answer.
    bool messageArrived() const;
    void release();
    // How many AUTH commands reached the server, whatever came of them: a client that
    // gives up on a server it cannot trust never sends one, so never the password.
    int authAttempts() const;

    // A message decoded by Python's e-mail package (read_message.py): subject,
    // from_name, from_address, to, date, date_valid, body, attachments[].
    static QJsonObject decode(const QString& messagePath, const QString& outputFolder);
    // A port on 127.0.0.1 that refuses every connection: held by a socket of this
    // program that never listens, for as long as the program runs, so nothing else
    // can take it meanwhile. The same port at every call.
    static int closedPort();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
