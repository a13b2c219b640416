/*
 * Runs a Python SMTP script as a child process and talks to it in two ways: one line on its
 * standard output gives the port, and everything later goes through files in a temporary folder.
 * The constructor turns the mode into arguments and returns only once a port is read, so a
 * finished object can be connected to at once. The query methods then just look at the folder, and
 * release() signals back by creating a file there.
 */
#include "smtp_test_server.h"

#include "test_certificates.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const QString kPython = QStringLiteral("/usr/bin/python3");

QString script(const char* name) { return QStringLiteral(KALVO_SOURCE_DIR "/tests/backup/") + name; }
}  // namespace

SmtpTestServer::SmtpTestServer(Mode mode, bool hold)
{
    // Fetched before the mode is looked at, so the first server of a test program has the
    // certificates made even for a mode that passes none.
    const TestCertificates& certs = TestCertificates::instance();
    QStringList args{script("smtp_server.py"), "--folder", m_folder.path(), "--user", kUser, "--password", kPassword};
    switch (mode) {
    case Mode::StartTls:
        args << "--mode"
             << "starttls"
             << "--cert" << certs.serverCert() << "--key" << certs.serverKey();
        break;
    case Mode::RogueCertificate:
        args << "--mode"
             << "starttls"
             << "--cert" << certs.rogueServerCert() << "--key" << certs.rogueServerKey();
        break;
    case Mode::OtherHostCertificate:
        args << "--mode"
             << "starttls"
             << "--cert" << certs.otherHostServerCert() << "--key" << certs.otherHostServerKey();
        break;
    case Mode::NoStartTls:
        args << "--mode"
             << "plain";
        break;
    case Mode::Silent:
        args << "--mode"
             << "silent";
        break;
    }
    if (hold)
        args << "--hold";
    // Standard output must carry the port line alone; anything the script prints on standard error
    // stays apart, ready for the exception text below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(kPython, args);
    if (!m_process.waitForStarted(30000))
        throw std::runtime_error("cannot start the test SMTP server");
    // One read may bring only part of a line, so this loops until a newline is there. The 30
    // seconds limit each wait, not the whole loop.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(30000))
            throw std::runtime_error("the test SMTP server did not start: " +
                                     m_process.readAllStandardError().toStdString());
    }
    // toInt() gives 0 for text that is not a number, so the one check below catches that as well
    // as a bad port.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0)
        throw std::runtime_error("the test SMTP server gave no port");
}

SmtpTestServer::~SmtpTestServer()
{
    // The process has to be gone before the members are destroyed, since m_folder, its working
    // folder, is removed with them.
    m_process.kill();
    m_process.waitForFinished(10000);
}

QStringList SmtpTestServer::messages() const
{
    QStringList paths;
    const QDir dir(m_folder.path());
    // Sorted by name as text, where message-10.eml comes before message-2.eml, so the order of
    // arrival rests on how the script names its files.
    QStringList names = dir.entryList({"message-*.eml"}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

bool SmtpTestServer::messageArrived() const { return QFile::exists(m_folder.filePath("arrived")); }

void SmtpTestServer::release()
{
    QFile file(m_folder.filePath("release"));
    file.open(QIODevice::WriteOnly);
}

int SmtpTestServer::authAttempts() const
{
    // No file yet counts as no attempts. Each newline counts as one, so "a\nb\n" gives 2.
    QFile file(m_folder.filePath("auth-attempts"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count('\n'));
}

QJsonObject SmtpTestServer::decode(const QString& messagePath, const QString& outputFolder)
{
    QProcess process;
    process.start(kPython, {script("read_message.py"), messagePath, outputFolder});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("cannot decode " + messagePath.toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

int SmtpTestServer::closedPort()
{
    // Bound and never listened on: a connection is refused. The socket stays open
    // for the life of the test program, so that the port stays ours: a port let go
    // at once could be taken by a test running beside this one, whose server would
    // then answer.
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port asked for is 0 and the system picks a free one; getsockname() then
        // reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot find a free port");
        return int(ntohs(address.sin_port));
    }();
    return port;
}
