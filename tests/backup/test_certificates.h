#pragma once

#include <QString>
#include <QTemporaryDir>

// Throwaway certificates made with openssl once per test program: a test authority,
// a server certificate it signed for 127.0.0.1 and localhost, and a second server
// certificate for the same names signed by an authority nobody trusts.
class TestCertificates {
public:
    static const TestCertificates& instance();

    QString caFile() const { return m_dir.filePath("ca.pem"); }
    QString serverCert() const { return m_dir.filePath("server.pem"); }
    QString serverKey() const { return m_dir.filePath("server.key"); }
    QString rogueServerCert() const { return m_dir.filePath("rogue-server.pem"); }
    QString rogueServerKey() const { return m_dir.filePath("rogue-server.key"); }

private:
    TestCertificates();
    void makeAuthority(const QString& name);
    void makeServer(const QString& authority, const QString& name);
    void openssl(const QStringList& args);

    QTemporaryDir m_dir;
};
