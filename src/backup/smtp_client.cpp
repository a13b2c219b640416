/*
 * Builds one mail with an attachment and hands it to libcurl for delivery over SMTP with STARTTLS.
 * send() checks the fields, sets the options, builds envelope, headers and MIME parts, and then
 * lets curl_easy_perform() do the network work. libcurl reads the lists, the authorities and the
 * parts during that call, so they must live until it returns. The time-outs are shared between
 * threads and held in atomics. Failures leave as Error, which carries the technical text and, for
 * a failed transfer, a sentence for the user.
 */
#include "backup/smtp_client.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QTimeZone>
#include <atomic>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// What a school's user can act on, for the failures a send meets in practice; the
// rest keep libcurl's words.
QString plainWordsFor(CURLcode result, const QString& host, int port)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Could not find the mail server %1 (check the SMTP server name and the network)")
            .arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Could not connect to %1 on port %2").arg(host).arg(port);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("The mail server %1 did not answer in time").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("The mail server refused the SMTP user or password");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("The mail server %1 does not offer an encrypted connection (STARTTLS) on port %2")
            .arg(host)
            .arg(port);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("The mail server's certificate could not be trusted for %1").arg(host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("The connection to the mail server %1 was broken off").arg(host);
    default:
        // Both values go in with one arg() call, so a percent sign in the first cannot be taken
        // for the place of the second.
        return QStringLiteral("The mail server %1 did not accept the backup (%2)")
            .arg(host, QString::fromUtf8(curl_easy_strerror(result)));
    }
}

using std::chrono::milliseconds;

constexpr milliseconds kDefaultConnect{20000};
constexpr milliseconds kDefaultTotal{120000};
// Held as plain numbers in atomics, so setTimeouts() may run while sends on other threads read
// them. The two are stored one after the other, not as a pair: a send that starts in between can
// see the new connect time beside the old total.
std::atomic<long long> g_connectMs{kDefaultConnect.count()};
std::atomic<long long> g_totalMs{kDefaultTotal.count()};

void initCurlOnce()
{
    // curl_global_init is not safe to race with itself; sends may start on any thread.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using ListPtr = std::unique_ptr<curl_slist, ListDeleter>;

// Adds a copy of the line, so a temporary may be passed. curl_slist_append() returns the head of
// the list, or null with the old list untouched. Ownership is therefore released only after
// success: on failure `list` still frees the earlier lines, and on success reset() must not free
// the head it is being given back.
void append(ListPtr& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        throw SmtpClient::Error("out of memory while building the message");
    (void)list.release();
    list.reset(grown);
}

// A header value or envelope field must stay on one line: a line break in a school
// name or address would let the text add headers of its own.
void requireOneLine(const QString& value, const char* what)
{
    for (const QChar c : value) {
        // A null character is refused too, because the text goes to libcurl as a C string and
        // would be cut short there.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            throw SmtpClient::Error(std::string("the ") + what + " must not contain line breaks");
    }
}

// Refuses what would break the envelope or header, where the address stands between < and >. The
// shape is not examined beyond that: a word without an @ passes.
void requireAddress(const QString& address, const char* what)
{
    requireOneLine(address, what);
    if (address.isEmpty())
        throw SmtpClient::Error(std::string("the ") + what + " is empty");
    for (const QChar c : address) {
        if (c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>') || c.unicode() < 0x20)
            throw SmtpClient::Error(std::string("the ") + what + " is not a valid e-mail address");
    }
}

bool isPlainPrintable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// RFC 2047 encoded words of at most 75 characters each, cut between characters.
QByteArray encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // A surrogate pair is taken as one character, since neither half alone can be written as
        // UTF-8.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const QByteArray bytes = one.toUtf8();
        // 45 bytes become 60 base64 characters, and with the 10 of the opening and the 2 of the
        // closing a word has 72, within the limit of 75. With 46 bytes it would be 64 and 12,
        // which is 76.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    // Mail programs drop the blank between neighbouring encoded words, so a text cut in two is
    // shown unbroken. The blanks that belong to the text are inside the words.
    return words.join(' ');
}

// True for a word that may stand unquoted in a display name. A dot is not among the signs, so
// "St." does not pass; nor does the empty word that two spaces in a row leave behind.
bool isAtom(const QString& word)
{
    static const QString extra = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        if (c.unicode() > 0x7E || !(c.isLetterOrNumber() || extra.contains(c)))
            return false;
    }
    return true;
}

QByteArray readFile(const QString& path, const char* what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SmtpClient::Error(std::string("cannot read the ") + what + " " + path.toStdString());
    return file.readAll();
}

// The system's authorities and the extra file, as one PEM text. libcurl takes either a
// CA file or a CA blob, and a blob replaces the default file, so both go into it.
QByteArray trustedAuthorities(CURL* curl, const QString& extraCaFile)
{
    QByteArray pem;
    char* defaultFile = nullptr;
    // The default file is optional: when libcurl names none, or it cannot be opened, the extra
    // authorities stand alone. An extra file that cannot be opened ends the send instead.
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &defaultFile) == CURLE_OK && defaultFile &&
        QFileInfo::exists(QString::fromLocal8Bit(defaultFile))) {
        QFile system(QString::fromLocal8Bit(defaultFile));
        if (system.open(QIODevice::ReadOnly))
            pem = system.readAll() + "\n";
    }
    return pem + readFile(extraCaFile, "extra certificate authority file");
}

QString attachmentType(const QString& path)
{
    // Goes by the extension alone, without reading the file's content; an unknown extension gets
    // the general binary type.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
}

// A set-up call that fails must stop the send: a transfer started without, say, the STARTTLS
// option would run under other rules than the ones send() sets.
void check(CURLcode code, const char* what)
{
    if (code != CURLE_OK)
        throw SmtpClient::Error(std::string("cannot set up the mail connection (") + what +
                                "): " + curl_easy_strerror(code));
}

}  // namespace

void SmtpClient::setTimeouts(milliseconds connect, milliseconds total)
{
    g_connectMs = connect.count();
    g_totalMs = total.count();
}

void SmtpClient::resetTimeouts() { setTimeouts(kDefaultConnect, kDefaultTotal); }

milliseconds SmtpClient::connectTimeout() { return milliseconds(g_connectMs.load()); }

milliseconds SmtpClient::totalTimeout() { return milliseconds(g_totalMs.load()); }

QByteArray SmtpClient::encodeDisplayName(const QString& name)
{
    if (isPlainPrintable(name)) {
        QByteArray quoted = name.toLatin1();
        // The backslashes are doubled first. The other way round, those just put before the quotes
        // would be doubled as well.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + '"';
    }
    // Plain words stay readable; each run of other words becomes one encoded text
    // with its spaces inside, the way mail programs write such names themselves.
    QList<QByteArray> parts;
    QStringList run;
    const auto flushRun = [&] {
        if (!run.isEmpty())
            parts << encodedWords(run.join(QLatin1Char(' ')));
        run.clear();
    };
    for (const QString& word : name.split(QLatin1Char(' '))) {
        if (isAtom(word)) {
            // Closing the run before the plain word keeps the parts in the order of the name.
            // "Lycée Élan Nord" gives one encoded text for the first two words, then the bare
            // Nord; encoded apart, the first two would be shown without the space between them.
            flushRun();
            parts << word.toLatin1();
        } else {
            run << word;
        }
    }
    flushRun();
    return parts.join(' ');
}

QByteArray SmtpClient::encodeHeaderText(const QString& text)
{
    return isPlainPrintable(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray SmtpClient::rfc5322Date(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const int offsetMinutes = local.offsetFromUtc() / 60;
    // The sign is taken off before dividing, so that hours and minutes both come out positive: an
    // offset of -210 minutes gives 3 and 30, written -0330.
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(absolute / 60, 2, 10, QLatin1Char('0'))
                             .arg(absolute % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the day and month names in English, as mail headers need them, whatever
    // language the system uses.
    return (QLocale::c().toString(local, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

// Blocks the calling thread until the transfer ends or a time-out stops it. The fields are checked
// before a handle is made, so the input refused there fails without a connection being opened.
void SmtpClient::send(const Server& server, const Message& message)
{
    initCurlOnce();
    requireOneLine(server.host, "SMTP server");
    if (server.host.trimmed().isEmpty())
        throw Error("the SMTP server is empty");
    if (server.port < 1 || server.port > 65535)
        throw Error("the SMTP port must be between 1 and 65535");
    requireAddress(message.fromAddress, "sender address");
    requireAddress(message.to, "backup address");
    requireOneLine(message.fromName, "sender name");
    requireOneLine(message.subject, "subject");
    requireOneLine(server.user, "SMTP user");
    // Asked early to give a clear message. libcurl reads the file itself during the transfer, so
    // it must stay in place until then.
    if (!QFileInfo(message.attachmentPath).isReadable())
        throw Error("cannot read the attachment " + message.attachmentPath.toStdString());

    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw Error("cannot start the mail client");
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};

    const QString host = server.host.trimmed().contains(QLatin1Char(':'))
                             ? QLatin1Char('[') + server.host.trimmed() + QLatin1Char(']')
                             : server.host.trimmed();
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(server.port).toUtf8();
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray mailFrom = '<' + message.fromAddress.toUtf8() + '>';
    const QByteArray rcpt = '<' + message.to.toUtf8() + '>';

    check(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText), "error buffer");
    check(curl_easy_setopt(c, CURLOPT_URL, url.constData()), "server address");
    check(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp"), "protocol");
    // Keeps libcurl from using signals for its time-outs, which do not suit a program that sends
    // from several threads.
    check(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L), "signals");
    // STARTTLS or nothing: never continue on a plain connection.
    check(curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)), "STARTTLS");
    check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L), "certificate check");
    // The value 2 demands that the certificate names this host. The check above alone would accept
    // a valid certificate issued for another one.
    check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L), "host name check");
    // This is the lowest version accepted, not the only one.
    check(curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)), "TLS version");
    // Declared outside the block because the blob is passed without copying: libcurl reads these
    // bytes during the transfer. With no extra file the option stays unset and libcurl's default
    // authorities apply.
    QByteArray authorities;
    if (!server.extraCaFile.isEmpty()) {
        authorities = trustedAuthorities(c, server.extraCaFile);
        curl_blob blob{authorities.data(), size_t(authorities.size()), CURL_BLOB_NOCOPY};
        check(curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob), "trusted authorities");
    }
    check(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout().count())), "connect time-out");
    check(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(totalTimeout().count())), "time-out");
    check(curl_easy_setopt(c, CURLOPT_USERNAME, user.constData()), "user");
    check(curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData()), "password");
    check(curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData()), "sender");

    // libcurl keeps the pointer and makes no copy of the list, so it is complete before it is
    // handed over and lives to the end of send(). The same holds for the headers below.
    ListPtr recipients;
    append(recipients, rcpt);
    check(curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get()), "recipient");

    ListPtr headers;
    append(headers, "Date: " + rfc5322Date(message.date));
    append(headers, "From: " + encodeDisplayName(message.fromName) + " <" + message.fromAddress.toUtf8() + '>');
    append(headers, "To: <" + message.to.toUtf8() + '>');
    append(headers, "Subject: " + encodeHeaderText(message.subject));
    check(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()), "headers");

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    // Should either call fail for lack of memory, the part is null; curl_mime_data() answers a
    // null part with an error code, and check() then throws.
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // Mail lines end in CR LF on the wire; the reader's program shows them as the
    // line feeds of the text.
    QByteArray body = message.body.toUtf8();
    // Pairs of CR LF are first brought down to LF; replacing LF straight away would turn them into
    // CR CR LF.
    body.replace("\r\n", "\n").replace("\n", "\r\n");
    check(curl_mime_data(text, body.constData(), size_t(body.size())), "body");
    check(curl_mime_type(text, "text/plain; charset=utf-8"), "body type");
    // Quoted-printable keeps the lines short and in ASCII, while plain letters stay readable in
    // the raw message.
    check(curl_mime_encoder(text, "quoted-printable"), "body encoding");

    const QByteArray path = QFile::encodeName(message.attachmentPath);
    const QByteArray fileName = QFileInfo(message.attachmentPath).fileName().toUtf8();
    const QByteArray type = attachmentType(message.attachmentPath).toUtf8();
    curl_mimepart* file = curl_mime_addpart(mime.get());
    check(curl_mime_filedata(file, path.constData()), "attachment");
    // Must follow curl_mime_filedata(), which sets a name of its own taken from the path. This
    // replaces it with the name in UTF-8.
    check(curl_mime_filename(file, fileName.constData()), "attachment name");
    check(curl_mime_type(file, type.constData()), "attachment type");
    check(curl_mime_encoder(file, "base64"), "attachment encoding");
    check(curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get()), "message");

    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        std::string reason = curl_easy_strerror(result);
        // The buffer holds libcurl's detail on this one transfer and may be empty, in which case
        // the general text for the code stands alone.
        if (errorText[0])
            reason += std::string(": ") + errorText;
        throw Error(reason, plainWordsFor(result, server.host.trimmed(), server.port));
    }
}
