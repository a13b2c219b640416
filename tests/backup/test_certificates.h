#pragma once

#include <QString>
#include <QTemporaryDir>

// Throwaway certificates made with openssl once per test program: a test authority,
// a server certificate it signed for 127.0.0.1 and localhost, a second server
// certificate for the same names signed by an authority nobody trusts, and a third
// that the test authority signed for another host (mail.other-school.example) only.
class TestCertificates {
public:
    static const TestCertificates& instance();

    QString caFile() const { return m_dir.filePath("ca.pem"); }
    QString serverCert() const { return m_dir.filePath("server.pem"); }
    QString serverKey() const { return m_dir.filePath("server.key"); }
    QString rogueServerCert() const { return m_dir.filePath("rogue-server.pem"); }
    QString rogueServerKey() const { return m_dir.filePath("rogue-server.key"); }
    QString otherHostServerCert() const { return m_dir.filePath("other-host-server.pem"); }
    QString otherHostServerKey() const { return m_dir.filePath("other-host-server.key"); }

private:
    TestCertificates();
    void makeAuthority(const QString& name);
    void makeServer(const QString& authority, const QString& name, const QString& extensions = "server",
                    const QString& hostName = "127.0.0.1");
    void openssl(const QStringList& args);

    QTemporaryDir m_dir;
};
