#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <stdexcept>

// Sends one plain-text message with one file attachment to one recipient over SMTP,
// through libcurl.
//
// Security: the connection starts in plain text on the given port and must be
// upgraded with STARTTLS; a server that does not offer it fails the send (the client
// never authenticates or sends over an unencrypted connection). The server's
// certificate and host name are verified against the system's authorities plus an
// optional extra PEM file. The password is handed to libcurl only; it never appears
// in an error text or a log line.
//
// Thread rules: send() is safe to call on any thread, several at once; it touches no
// shared state of the program apart from the time-outs below.
class SmtpClient {
public:
    // Any failure of a send: the text says what went wrong (libcurl's own words
    // for network, TLS and protocol failures), never the password. plainWords() is
    // the same failure as a school's user reads it ("Could not connect to
    // smtp.school.test on port 587"); for a failure that needs no translation it is
    // the text itself.
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message, const QString& plainWords = QString())
            : std::runtime_error(message), m_plain(plainWords.isEmpty() ? QString::fromStdString(message) : plainWords)
        {
        }
        QString plainWords() const { return m_plain; }

    private:
        QString m_plain;
    };

    struct Server {
        QString host;
        int port = 587;
        QString user;
        QString password;
        // A PEM file of extra trusted authorities, '' for the system's alone.
        QString extraCaFile;
    };

    struct Message {
        QString fromAddress;  // also the envelope sender
        QString fromName;     // display name; may hold any characters
        QString to;           // the one recipient
        QString subject;
        QDateTime date;          // written as the Date header (RFC 5322, with the local offset)
        QString body;            // lines separated by "\n"; sent as UTF-8 text
        QString attachmentPath;  // attached under its own file name, base64-encoded
    };

    // Delivers the message; returns once the server has accepted it. Throws Error
    // on any failure, including a refused certificate, refused login, a header value
    // holding a line break, an unreadable attachment or a time-out.
    static void send(const Server& server, const Message& message);

    // Time allowed to open the connection and for the whole send. Defaults: 20 s
    // and 120 s, so a server that never answers cannot hold a send for long.
    static void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    static void resetTimeouts();
    static std::chrono::milliseconds connectTimeout();
    static std::chrono::milliseconds totalTimeout();

    // Header helpers, exposed for tests. A display name or subject in plain printable
    // ASCII is written as it is (the name quoted). Otherwise the subject becomes RFC 2047
    // UTF-8 encoded words; in the name, plain words stay as they are and each run of
    // other words becomes encoded words.
    static QByteArray encodeDisplayName(const QString& name);
    static QByteArray encodeHeaderText(const QString& text);
    static QByteArray rfc5322Date(const QDateTime& moment);
};
