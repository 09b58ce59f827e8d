#pragma once

#include <filesystem>

namespace quillmere::services
{

struct CertificateFiles
{
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// A self-signed certificate for 127.0.0.1 and localhost, which is also the authority clients trust. Made
// in `folder` at first use (the key readable by its owner only) and reused afterwards.
CertificateFiles EnsureCertificate(const std::filesystem::path& folder);

} // namespace quillmere::services
