#include "support/journey/random_reader.h"

#include <fmt/format.h>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace journeys
{

std::vector<OnScreen> ReadDump(const std::string& answer)
{
    std::vector<OnScreen> found;
    std::istringstream lines(answer);
    std::string line;
    std::getline(lines, line); // "ok N"
    while (std::getline(lines, line))
    {
        const auto firstTab = line.find('\t');
        const auto secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab == std::string::npos)
            continue;
        OnScreen item;
        item.text = line.substr(0, firstTab);
        item.name = line.substr(firstTab + 1, secondTab - firstTab - 1);
        if (item.name.starts_with('#'))
            item.name.erase(0, 1);
        std::istringstream numbers(line.substr(secondTab + 1));
        numbers >> item.x >> item.y >> item.w >> item.h;
        if (numbers && item.w >= 1 && item.h >= 1)
            found.push_back(std::move(item));
    }
    return found;
}

struct RandomReader::Impl
{
    ReaderHands& hands;
    std::mt19937 random;
    const std::string& homeQuery;
    const std::function<void(const std::string&)>& log;
    bool online = true;
    // The window, in pixels, as the driver launches the app.
    static constexpr int Width = 540, Height = 960;

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::vector<OnScreen> Screen() { return ReadDump(hands.ask("dump")); }

    void Do(const std::string& command, const std::string& what)
    {
        log(what);
        hands.ask(command);
    }

    void TapSomethingShown(const std::vector<OnScreen>& screen)
    {
        if (screen.empty())
            return TapAnywhere();
        const OnScreen& item = screen[std::size_t(Between(0, int(screen.size()) - 1))];
        Do(fmt::format("tap {:.0f} {:.0f}", item.x + item.w / 2, item.y + item.h / 2),
           fmt::format("tap \"{}\" #{}", item.text, item.name));
    }

    void TapUntried(const std::vector<OnScreen>& screen, std::set<std::string>& tried)
    {
        for (const OnScreen& item : screen)
            if (tried.insert(item.text + "#" + item.name).second)
                return Do(fmt::format("tap {:.0f} {:.0f}", item.x + item.w / 2, item.y + item.h / 2),
                          fmt::format("tap \"{}\" #{}", item.text, item.name));
        TapSomethingShown(screen);
    }

    void TapAnywhere()
    {
        const int x = Between(0, Width - 1), y = Between(0, Height - 1);
        Do(fmt::format("tap {} {}", x, y), fmt::format("tap at {} {}", x, y));
    }

    void Drag()
    {
        const int x1 = Between(20, Width - 20), y1 = Between(80, Height - 80);
        const bool across = Between(0, 2) == 0;
        const int x2 = across ? Between(0, Width - 1) : x1, y2 = across ? y1 : Between(0, Height - 1);
        Do(fmt::format("drag {} {} {} {} 12", x1, y1, x2, y2),
           fmt::format("drag {} {} {} {}", x1, y1, x2, y2));
    }

    void TypeSomething()
    {
        static const char* const words[] = {"Asha", "Ravi", "x", "Nour", "story", "123"};
        const char* word = words[Between(0, int(std::size(words)) - 1)];
        Do(fmt::format("text {}", word), fmt::format("type {}", word));
        if (Between(0, 1) == 0)
            Do("key enter", "key enter");
    }

    void SetOnline(bool value)
    {
        online = value;
        log(value ? "online" : "offline");
        hands.setOnline(value);
    }

    void OneAction()
    {
        const int roll = Between(0, 99);
        if (roll < 45)
            TapSomethingShown(Screen());
        else if (roll < 57)
            TapAnywhere();
        else if (roll < 67)
            Drag();
        else if (roll < 75)
            Do("key escape", "back");
        else if (roll < 79)
        {
            log("pause");
            hands.ask("focus 0");
            hands.sleep(0.2);
            hands.ask("focus 1");
        }
        else if (roll < 83)
            Do(fmt::format("wheel {}", Between(-5, 5)), "wheel");
        else if (roll < 87)
            TypeSomething();
        else if (roll < 92)
            SetOnline(!online);
        else
        {
            const double seconds = Between(2, 15) / 10.0;
            log(fmt::format("wait {:.1f}", seconds));
            hands.sleep(seconds);
        }
    }

    static std::string Describe(const std::vector<OnScreen>& screen)
    {
        std::string out;
        for (const OnScreen& item : screen)
            out += fmt::format("\n  \"{}\" #{}", item.text, item.name);
        return out;
    }

    // What a screen is made of, without what moves by itself: a label that animates ("Loading...." and its
    // dots, a percentage) or a poster that slides changes its text or place on every read, so only the
    // objects shown, in drawing order, tell one screen from another.
    static std::string Shape(const std::vector<OnScreen>& screen)
    {
        std::string out;
        for (const OnScreen& item : screen)
            out += "#" + item.name;
        return out;
    }

    bool AtHome() { return hands.ask("find " + homeQuery) != "ok none"; }

    // Back, and when back changes nothing on screen (a label that animates by itself is no change), a tap on
    // something shown that has not been tried yet (so that a form such as the first run's questions is
    // answered in turn, and a loading screen's cancel is found), else on anything shown; a bounded number
    // of times.
    void LeaveToHome()
    {
        if (!online)
            SetOnline(true);
        log("leave to the homepage");
        std::set<std::string> tried;
        // After a tap that opened something (a list to choose from), the next round goes on there, not back.
        bool goingOn = false;
        for (int round = 0; round < 40; ++round)
        {
            if (AtHome())
                return;
            auto screen = Screen();
            if (!goingOn)
            {
                Do("key escape", "back");
                hands.sleep(0.6);
                CheckRunning("back");
                if (AtHome())
                    return;
                if (Shape(Screen()) != Shape(screen))
                    continue;
            }
            TapUntried(screen, tried);
            hands.sleep(0.4);
            CheckRunning("leaving");
            goingOn = Shape(Screen()) != Shape(screen);
        }
        throw std::runtime_error("the reader could not get back to the homepage from:" + Describe(Screen()));
    }

    void CheckRunning(const std::string& after)
    {
        if (!hands.running())
            throw std::runtime_error("the app ended after: " + after);
    }
};

RandomReader::RandomReader(ReaderHands hands, std::uint32_t seed, std::string homeQuery)
    : hands_(std::move(hands)),
      seed_(seed),
      homeQuery_(std::move(homeQuery))
{
}

void RandomReader::Roam(int actions, const std::function<void(const std::string&)>& log)
{
    Impl reader{hands_, std::mt19937(seed_), homeQuery_, log};
    for (int done = 1; done <= actions; ++done)
    {
        reader.OneAction();
        reader.CheckRunning(fmt::format("action {}", done));
        if (done % 40 == 0)
            reader.LeaveToHome();
    }
    reader.LeaveToHome();
}

} // namespace journeys
