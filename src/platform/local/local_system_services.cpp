/*
 * Carries out the phone's system calls with SDL, files in the data folder, the reader's sheets and
 * a desktop opener. Shares, opened addresses and moves to the background are also recorded in
 * members, which the accessors give back. Failures of the clipboard or of file writes are logged
 * and not passed to the caller.
 */
#include "platform/local/local_system_services.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/runtime/engine.h"
#include "platform/local/url_check.h"
#include "platform/local/url_opener.h"

#include <SDL.h>
#include <cctype>

namespace quillmere
{
namespace
{
// Checks the 8-4-4-4-12 shape only, with hex digits in either case. DeviceUniqueId uses it to turn
// down a damaged file; even a trailing newline fails, as it makes 37 characters.
bool IsGuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because std::isxdigit is undefined for negative char values.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}
} // namespace

void LocalSystemServices::ShowToast(const std::string& message)
{
    ToastReader(message);
}

void LocalSystemServices::SetClipboardText(const std::string& text)
{
    // This copy is kept in both cases, but ClipboardText reads it only when there is no video
    // device.
    clipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("[LocalSystemServices] The clipboard refused the text: ") +
                             SDL_GetError());
}

std::string LocalSystemServices::ClipboardText()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return clipboard_;
    // SDL's buffer belongs to the caller, so it is copied and then released with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void LocalSystemServices::Share(const ShareRequest& request)
{
    std::string message = request.subject + "\n\n" + request.text;
    // The sheet shows just the file name, "page.png" for "/a/b/page.png"; the recorded request
    // keeps the full path.
    if (request.filePath)
        message += "\n\nFile: " + std::filesystem::path(*request.filePath).filename().string();
    if (request.targetPackage)
        message += "\nTo: " + *request.targetPackage;
    AskReader({"Share", message, "Share", "Cancel"},
              lifetime_.Guard(std::function<void(bool)>(
                  [this, request](bool accepted)
                  {
                      // A refusal is recorded too, with `shared` false; nothing is added until the
                      // reader answers.
                      shares_.push_back({request, accepted});
                      engine::Log::Info(std::string("[LocalSystemServices.Share] ") +
                                        (accepted ? "Shared." : "Not shared."));
                  })));
}

void LocalSystemServices::OpenUrl(const std::string& url)
{
    std::string why;
    if (!IsWebAddress(url, why))
    {
        engine::Log::Warning("[LocalSystemServices.OpenUrl] Refused " + AddressForLog(url) + ": " + why +
                             ".");
        return;
    }
    // Recorded after the check but before the opener is looked at, so the list holds accepted
    // addresses whether or not a program was started.
    openedUrls_.push_back(url);
    if (!settings_.opener)
    {
        engine::Log::Info("[LocalSystemServices.OpenUrl] No desktop to open " + AddressForLog(url) +
                          "; recorded.");
        return;
    }
    StartOpener(*settings_.opener, url);
}

std::string LocalSystemServices::DeviceUniqueId()
{
    if (deviceId_)
        return *deviceId_;
    auto path = settings_.dataFolder / "device-id";
    // A missing file or a malformed id falls through to a new GUID, which then replaces the file.
    if (auto stored = engine::Files::ReadAll(path); stored && IsGuid(*stored))
        return *(deviceId_ = *stored);
    deviceId_ = engine::Guid::New();
    auto status = engine::Files::MakeFolders(settings_.dataFolder);
    if (status)
        status = engine::Files::WriteAtomic(path, *deviceId_);
    if (!status)
        engine::Log::Warning("[LocalSystemServices] " + status.Error() +
                             "; the device id lasts for this run.");
    return *deviceId_;
}

Reachability LocalSystemServices::NetworkReachability()
{
    // The answer follows SetOffline alone; the real network is not asked.
    return offline_ ? Reachability::NotReachable : Reachability::ViaLocalAreaNetwork;
}

std::string LocalSystemServices::TemporaryCachePath()
{
    auto folder = settings_.dataFolder / "temporary";
    // The path is returned even when the folder could not be made, so callers must be ready for
    // failing writes.
    if (auto status = engine::Files::MakeFolders(folder); !status)
        engine::Log::Warning("[LocalSystemServices] " + status.Error());
    return folder.string();
}

void LocalSystemServices::MoveToBackground()
{
    ++timesMovedToBackground_;
    engine::Log::Info("[LocalSystemServices] Moved to the background.");
    if (auto* running = engine::Engine::Instance())
        running->SetPaused(true);
}

void LocalSystemServices::Quit()
{
    if (auto* running = engine::Engine::Instance())
        running->RequestQuit();
    else
        engine::Log::Warning("[LocalSystemServices] Quit was asked for with no engine running.");
}

} // namespace quillmere
