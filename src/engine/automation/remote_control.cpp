/*
 * Lets an outside driver operate the program through an open descriptor, with one command per line
 * and answers that begin with ok or error. Commands are read and run in the input stage of the
 * frame, while a second thread only polls the descriptor and wakes the frame loop. The two threads
 * share the unread and stopping flags under one mutex. A command that spans frames queues its
 * remaining steps, and no other command runs until they are done, so answers keep the order of the
 * commands.
 */
#include "engine/automation/remote_control.h"

#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <fmt/format.h>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine
{
namespace
{
struct Found
{
    UiRect rect; // window pixels, y up
    // Left empty when the item was looked up by object name.
    std::string text;
    std::string name;
};

bool Related(const GameObject& a, const GameObject& b)
{
    // A parent and its descendants do not count as covering each other, so a button's own parts
    // cannot hide its label.
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

// Whether something opaque, drawn after the item, lies over the point. Text has no ground of its own,
// so a label (an input's empty text over its placeholder, say) hides nothing.
bool Covered(const std::vector<SurveyItem>& items, std::size_t index, glm::vec2 point)
{
    for (std::size_t j = index + 1; j < items.size(); ++j)
    {
        const SurveyItem& over = items[j];
        if (over.alpha > 0.5f && over.shown.Contains(point) && !Related(*over.object, *items[index].object) &&
            !dynamic_cast<const TextLabel*>(over.graphic) && over.graphic->HitTest(point))
            return true;
    }
    return false;
}

std::vector<Found> VisibleTexts()
{
    const auto items = UiSystem::Survey();
    std::vector<Found> found;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        auto* label = dynamic_cast<TextLabel*>(items[i].graphic);
        // Only the centre is tested for cover: a label hidden at one edge still counts as visible.
        if (!label || label->Text().empty() || items[i].alpha < 0.05f || items[i].shown.size.x < 1 ||
            items[i].shown.size.y < 1 || Covered(items, i, items[i].shown.Centre()))
            continue;
        found.push_back({items[i].shown, label->Text(), items[i].object->Name()});
    }
    return found;
}

std::optional<Found> Find(const std::string& query)
{
    // A query of #Name matches an object's name exactly. Anything else is searched for as text,
    // and quotes around it are dropped, so "#1" in quotes finds a label that contains #1.
    if (query.size() > 1 && query.front() == '#')
    {
        const std::string name = query.substr(1);
        const auto items = UiSystem::Survey();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].object->Name() == name && items[i].alpha >= 0.05f &&
                !Covered(items, i, items[i].shown.Centre()))
                return Found{items[i].shown, "", name};
        return std::nullopt;
    }
    std::string text = query;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    // Any part of a label's text matches, with case respected, so Play also finds Playlist; the
    // first match in survey order wins.
    for (const Found& candidate : VisibleTexts())
        if (candidate.text.find(text) != std::string::npos)
            return candidate;
    return std::nullopt;
}

std::optional<Key> KeyNamed(const std::string& name)
{
    static const std::pair<const char*, Key> keys[] = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace},
        {"tab", Key::Tab},       {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},
        {"down", Key::Down},     {"space", Key::Space}};
    for (auto [key, value] : keys)
        if (name == key)
            return value;
    return std::nullopt;
}

// What a command still has to do in later frames, one step a frame; the answer goes out after the last.
struct Pending
{
    // Must hold at least one step when queued, since Step takes the front without checking.
    std::deque<std::function<void()>> steps;
    std::string answer;
};

class Remote
{
public:
    // The descriptor is made non-blocking because Read drains it until nothing is left, which
    // would otherwise stall the frame. If the pipe cannot be made, no watcher starts and commands
    // are read only when frames run for other reasons.
    Remote(int fd, Engine& engine, Display& display) : fd_(fd), engine_(engine), display_(display)
    {
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        input_ = engine.OnStage(FrameStage::Input, [this] { Step(); });
        if (::pipe(stop_) == 0)
            watcher_ = std::thread([this] { Watch(); });
    }
    ~Remote()
    {
        if (watcher_.joinable())
        {
            {
                // Set under the mutex so that the watcher cannot miss it between testing its
                // condition and going to sleep. It may be waiting on the condition or in poll, so
                // both are woken.
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            drained_.notify_one();
            // Closing the pipe's writing end ends the watcher's poll.
            ::close(std::exchange(stop_[1], -1));
            // Joined before the descriptors are closed, because the watcher may still be polling
            // them.
            watcher_.join();
        }
        for (int end : stop_)
            if (end >= 0)
                ::close(end);
        ::close(fd_);
    }

private:
    void Step()
    {
        // Waiting steps come before any new input; lines that arrive meanwhile are left unread.
        if (pending_)
        {
            auto step = std::move(pending_->steps.front());
            pending_->steps.pop_front();
            step();
            if (pending_->steps.empty())
            {
                Answer(pending_->answer);
                pending_.reset();
            }
            // Requested after the last step too, so that a command already in the buffer gets its
            // frame.
            engine_.RequestFrame();
            return;
        }
        Read();
        const auto end = buffer_.find('\n');
        // A line that has only partly arrived stays in the buffer until its end comes.
        if (end == std::string::npos)
            return;
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        Run(line);
        // A command's later steps, and the commands already read behind it, come one a frame.
        if (pending_ || buffer_.find('\n') != std::string::npos)
            engine_.RequestFrame();
    }

    // On its own thread: wakes the idle frame loop whenever the driver has sent something, and waits until
    // the main thread has read it before it looks again.
    void Watch()
    {
        for (;;)
        {
            {
                std::unique_lock lock(mutex_);
                // Poll reports unread data at once, so without this wait the thread would spin
                // until the main thread had read it.
                drained_.wait(lock, [this] { return stopping_ || !unread_; });
                if (stopping_)
                    return;
            }
            pollfd watched[2] = {{.fd = fd_, .events = POLLIN, .revents = 0},
                                 {.fd = stop_[0], .events = POLLIN, .revents = 0}};
            if (::poll(watched, 2, -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (watched[1].revents != 0)
                return;
            {
                std::lock_guard lock(mutex_);
                // Set before the wake: done the other way round, the main thread could read and
                // clear the flag first, and the watcher would then wait for a read that had
                // already happened.
                unread_ = true;
            }
            MainThread::Wake();
            // A closed or broken socket stays readable: the main thread sees its end, and there is no more.
            if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
                return;
        }
    }

    void Read()
    {
        char chunk[4096];
        for (;;)
        {
            // Zero means the other end has closed; a negative result, which includes having no
            // data for now, also ends the loop.
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got > 0)
            {
                buffer_.append(chunk, static_cast<std::size_t>(got));
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                // Cleared only once the descriptor is drained. Bytes that arrive after the last
                // read still show up in the watcher's next poll.
                unread_ = false;
            }
            drained_.notify_one();
            // Later reads return zero again, so the flag keeps the quit request to one.
            if (got == 0 && !closed_)
            {
                // The driver has gone: close as a person closing the window would.
                closed_ = true;
                engine_.RequestQuit();
            }
            return;
        }
    }

    void Answer(const std::string& line)
    {
        const std::string out = line + "\n";
        std::size_t sent = 0;
        // A write may take only part of the text, so the loop goes on from what was sent. Errors
        // other than a full buffer or an interruption drop the rest of the answer.
        while (sent < out.size())
        {
            const ssize_t wrote = ::write(fd_, out.data() + sent, out.size() - sent);
            if (wrote < 0 && errno != EAGAIN && errno != EINTR)
                return;
            if (wrote > 0)
                sent += static_cast<std::size_t>(wrote);
        }
    }

    void Later(std::vector<std::function<void()>> steps, std::string answer = "ok")
    {
        // Overwrites what is pending, which is sound because Run is reached only when nothing is.
        pending_ = Pending{{steps.begin(), steps.end()}, std::move(answer)};
    }

    void Run(const std::string& line)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        std::string rest;
        std::getline(words, rest);
        // Only the one separating space is removed, so text can itself begin with spaces.
        if (!rest.empty() && rest.front() == ' ')
            rest.erase(0, 1);
        std::istringstream numbers(rest);
        if (verb == "tap")
        {
            float x = 0, y = 0;
            if (!(numbers >> x >> y))
                return Answer("error tap X Y");
            // Press and release fall in different frames, so the interface sees the pointer held
            // down in between.
            Input::FeedPointer(PointerAction::Down, {x, y});
            return Later({[x, y] { Input::FeedPointer(PointerAction::Up, {x, y}); }});
        }
        if (verb == "drag")
        {
            float x1, y1, x2, y2;
            int steps = 10;
            if (!(numbers >> x1 >> y1 >> x2 >> y2))
                return Answer("error drag X1 Y1 X2 Y2 STEPS");
            // Without a count the default of 10 stays; zero or a negative count becomes a single
            // move.
            numbers >> steps;
            steps = std::max(1, steps);
            Input::FeedPointer(PointerAction::Down, {x1, y1});
            std::vector<std::function<void()>> moves;
            for (int i = 1; i <= steps; ++i)
            {
                // Four steps from x = 0 to 100 move to 25, 50, 75 and 100; the release follows in
                // a frame of its own.
                const float t = float(i) / float(steps);
                moves.push_back(
                    [=]
                    { Input::FeedPointer(PointerAction::Move, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}); });
            }
            moves.push_back([=] { Input::FeedPointer(PointerAction::Up, {x2, y2}); });
            return Later(std::move(moves));
        }
        if (verb == "key")
        {
            const auto key = KeyNamed(rest);
            if (!key)
                return Answer("error unknown key '" + rest + "'");
            Input::FeedKey(*key, true);
            return Later({[key] { Input::FeedKey(*key, false); }});
        }
        if (verb == "text")
        {
            Input::FeedText(rest);
            // The empty step holds the answer back until the next frame, so the driver hears ok
            // after the frame that received the text.
            return Later({[] {}});
        }
        if (verb == "wheel")
        {
            float dy = 0;
            numbers >> dy;
            Input::FeedWheel({0, dy});
            return Later({[] {}});
        }
        if (verb == "find")
        {
            const auto found = Find(rest);
            // Finding nothing is a valid answer, not an error, so a driver can ask again until the
            // item appears.
            if (!found)
                return Answer("ok none");
            const float height = static_cast<float>(display_.GetWindow().Size().y);
            const UiRect r = found->rect;
            // Answers the left edge, the top edge, the width and the height, with y turned to run
            // downwards: in a window 600 high, a rectangle from y = 100 to 140 has its top at 460.
            return Answer(fmt::format("ok {:.0f} {:.0f} {:.0f} {:.0f}", r.position.x, height - r.Max().y,
                                      r.size.x, r.size.y));
        }
        if (verb == "dump")
        {
            const auto texts = VisibleTexts();
            const float height = static_cast<float>(display_.GetWindow().Size().y);
            std::string out = fmt::format("ok {}", texts.size());
            for (const Found& text : texts)
            {
                // Tabs separate the fields and line breaks the entries, so both become spaces
                // inside a label's text. The count in the first line tells the driver how many
                // lines follow.
                std::string flat = text.text;
                for (char& c : flat)
                    if (c == '\n' || c == '\t')
                        c = ' ';
                out += fmt::format("\n{}\t#{}\t{:.0f} {:.0f} {:.0f} {:.0f}", flat, text.name,
                                   text.rect.position.x, height - text.rect.Max().y, text.rect.size.x,
                                   text.rect.size.y);
            }
            return Answer(out);
        }
        if (verb == "shot")
            return Answer(display_.SaveScreenshot(rest) ? "ok" : "error the picture cannot be written");
        if (verb == "focus")
        {
            // Only 0 pauses the engine; any other argument, or none, resumes it.
            engine_.SetPaused(rest == "0");
            return Later({[] {}});
        }
        if (verb == "disk")
        {
            if (rest == "full")
                FileFaults::Fill();
            else if (rest == "healthy")
                FileFaults::Disarm();
            else
                return Answer("error 'disk' is full or healthy");
            return Answer("ok");
        }
        if (verb == "quit")
        {
            engine_.RequestQuit();
            return Answer("ok");
        }
        Answer("error unknown command '" + verb + "'");
    }

    // Owned from construction on: the destructor closes it.
    int fd_;
    Engine& engine_;
    Display& display_;
    std::string buffer_;
    std::optional<Pending> pending_;
    bool closed_ = false;
    Subscription input_;
    // The watcher polls the reading end, at index 0; nothing is ever written, as closing the other
    // end is the signal.
    int stop_[2] = {-1, -1};
    // Started in the constructor's body, when the mutex and condition declared after it already
    // exist.
    std::thread watcher_;
    std::mutex mutex_;
    std::condition_variable drained_;
    bool unread_ = false;
    bool stopping_ = false;
};

std::unique_ptr<Remote>& Current()
{
    static std::unique_ptr<Remote> remote;
    return remote;
}
} // namespace

bool RemoteControl::ConnectFromEnvironment(Engine& engine, Display& display)
{
    const char* value = std::getenv("QM_REMOTE_FD");
    // Unset or empty means that no remote control is wanted, so there is no error.
    if (!value || !*value)
        return false;
    char* end = nullptr;
    const long fd = std::strtol(value, &end, 10);
    // Rejects trailing characters, such as 7x, and numbers that name no open descriptor.
    if (*end || fd < 0 || ::fcntl(static_cast<int>(fd), F_GETFD) < 0)
    {
        Log::Error(fmt::format("QM_REMOTE_FD names no open socket: '{}'", value));
        return false;
    }
    Current() = std::make_unique<Remote>(static_cast<int>(fd), engine, display);
    return true;
}

// The remote keeps references to the engine and the display, so this has to run before either is
// destroyed. It returns once the watcher thread has ended, and does nothing when no remote is
// connected.
void RemoteControl::Disconnect()
{
    Current().reset();
}

} // namespace engine
