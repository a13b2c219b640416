/*
 * Makes two test authorities and three server certificates with the openssl command, once per
 * program run, in a temporary directory. Each command runs inside that directory, so files are
 * passed by bare name, and a failed command throws. An authority has to exist before the servers
 * it signs, and the configuration before both.
 */
#include "test_certificates.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace {
// The [server] and [other_host] sections differ only in subjectAltName. The CN here gives way to
// the -subj of each command.
const char* kConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[other_host]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:mail.other-school.example
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";
}  // namespace

const TestCertificates& TestCertificates::instance()
{
    // Built at the first call and kept until the program ends, and the files with it. If the
    // constructor throws, the next call tries again.
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    QFile config(m_dir.filePath("openssl.cnf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) < 0)
        throw std::runtime_error("cannot write the openssl configuration");
    // Closing flushes the buffered text to disk; openssl, a separate process, could otherwise read
    // an empty file.
    config.close();
    makeAuthority("ca");
    makeServer("ca", "server");
    makeAuthority("rogue-ca");
    makeServer("rogue-ca", "rogue-server");
    // Signed by the same "ca" as the ordinary server, so the host name is the only thing a client
    // can object to.
    makeServer("ca", "other-host-server", "other_host", "mail.other-school.example");
}

void TestCertificates::openssl(const QStringList& args)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openssl", args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("openssl " + args.join(' ').toStdString() +
                                 " failed: " + process.readAll().toStdString());
}

void TestCertificates::makeAuthority(const QString& name)
{
    // With -x509 the result is self-signed rather than a request; -nodes leaves the key
    // unencrypted, so nothing asks for a passphrase.
    openssl({"req", "-x509", "-config", "openssl.cnf", "-extensions", "authority", "-newkey", "ec", "-pkeyopt",
             "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", name + ".key", "-out", name + ".pem", "-days", "3",
             "-subj", "/CN=KALVO test authority " + name});
}

void TestCertificates::makeServer(const QString& authority, const QString& name, const QString& extensions,
                                  const QString& hostName)
{
    openssl({"req", "-new", "-config", "openssl.cnf", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + hostName});
    // The extensions are given at signing, because the request made above carries none of them.
    // -CAcreateserial makes the authority's serial number file when it is not there yet.
    openssl({"x509", "-req", "-in", name + ".csr", "-CA", authority + ".pem", "-CAkey", authority + ".key",
             "-CAcreateserial", "-out", name + ".pem", "-days", "3", "-extfile", "openssl.cnf", "-extensions",
             extensions});
}
