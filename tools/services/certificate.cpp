#include "certificate.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/stat.h>

namespace quillmere::services
{
namespace
{
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("Cannot make the certificate: ") + what);
}

void AddExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    Require(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

void WritePem(const std::filesystem::path& file, mode_t mode, const std::function<bool(FILE*)>& write)
{
    const auto temporary = file.string() + ".new";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    Require(out != nullptr, "cannot write");
    ::chmod(temporary.c_str(), mode);
    const bool ok = write(out);
    Require(std::fclose(out) == 0 && ok, "cannot write");
    std::filesystem::rename(temporary, file);
}
} // namespace

CertificateFiles EnsureCertificate(const std::filesystem::path& folder)
{
    CertificateFiles files{folder / "ca.pem", folder / "key.pem"};
    if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.key))
        return files;
    std::filesystem::create_directories(folder);

    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key");
    Owned<X509, X509_free> certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509_set_version(certificate.get(), 2);
    Owned<BIGNUM, BN_free> serial(BN_new());
    Require(serial && BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial");
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get()));
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 825L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Quillmere local services"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    Require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

    WritePem(files.key, 0600, [&](FILE* out)
             { return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    WritePem(files.certificate, 0644, [&](FILE* out) { return PEM_write_X509(out, certificate.get()) == 1; });
    return files;
}

} // namespace quillmere::services
