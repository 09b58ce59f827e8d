/*
 * Runs the packer on copies of a small catalogue and compares whole folders byte by byte. Every
 * test gets a temporary folder with a source it may spoil and a path for the packed root. The
 * tests cover three sides: equal sources give equal bytes, a broken source gives a precise error
 * and leaves the old root as it was, and the built program reports through its exit status and
 * error stream. PACK_FIXTURE and PACK_PROGRAM are macros that have to hold the paths of the source
 * and the program.
 */
#include "pack_error.h"
#include "packer.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace pack_tests
{
namespace
{
namespace fs = std::filesystem;
namespace pack = quillmere::pack;

// A file that cannot be opened gives an empty string and no error, so an empty result does not
// prove that the file exists. Binary mode keeps line ends as they are.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of a root by its relative name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& root)
{
    std::map<std::string, std::string> files;
    // Folders are left out, so an empty one makes no difference to a comparison. The map sorts by
    // name, so the order in which the disk lists its entries does not matter either. A root that
    // does not exist throws.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Read(entry.path());
    return files;
}

// A copy of the fixture source to spoil, and a folder for the roots.
class PackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random number keeps tests that run side by side out of each other's folders.
        folder = fs::temp_directory_path() / ("qm-pack-" + std::to_string(random()));
        source = folder / "source";
        // Only named here and not created, so a first Pack meets a root that does not exist yet.
        out = folder / "root";
        fs::create_directories(folder);
        fs::copy(PACK_FIXTURE, source, fs::copy_options::recursive);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // With an error_code remove_all reports no failure by exception, so a failed clean-up does
        // not change the test's result.
        fs::remove_all(folder, ignored);
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        // Replaces the file or creates it, but does not create folders: the parent must already be
        // in the source.
        std::ofstream(source / relative, std::ios::binary) << bytes;
    }

    fs::path folder;
    fs::path source;
    fs::path out;
};

TEST_F(PackTest, SameSourceGivesTheSameBytes)
{
    pack::Pack({source, out, std::nullopt});
    // Packed to a different path, so an output path that found its way into the files would show
    // up as a difference.
    pack::Pack({source, folder / "again", std::nullopt});
    const auto first = Files(out);
    EXPECT_EQ(first, Files(folder / "again"));
    // Two empty roots would be equal as well, so two known archives are looked for by name.
    EXPECT_TRUE(first.contains("content/lighthouse/ep1/intro.tar.lz4"));
    EXPECT_TRUE(first.contains("textures/bookshelf.tar.lz4"));
    // Packing again over a root replaces it whole; a folder that is no root is refused.
    std::ofstream(out / "stale.txt") << "left from before";
    pack::Pack({source, out, std::nullopt});
    EXPECT_EQ(Files(out), first);
    fs::create_directories(folder / "photos");
    std::ofstream(folder / "photos/cat.png") << "precious";
    EXPECT_THROW(pack::Pack({source, folder / "photos", std::nullopt}), pack::PackError);
    // The refusal has to come before anything in the folder is touched.
    EXPECT_EQ(Read(folder / "photos/cat.png"), "precious");
}

TEST_F(PackTest, EachFaultIsOneLineNamingTheFileAndLeavesTheRootAlone)
{
    const std::string story = "stories/lighthouse/";
    const std::string ep1 = story + "episodes/ep1/";
    // One way to break the source: spoil makes the change, file is the path below the source that
    // the message must name, and fault is text it must contain.
    struct Case
    {
        std::function<void()> spoil;
        std::string file;
        std::string fault;
    };
    // The lambdas run later, in the loop, and capture by reference, so story and ep1 have to
    // outlive this table.
    const std::vector<Case> cases = {
        {[&] { Write("catalogue.json", "{\"RootUri\": "); }, "catalogue.json", "not valid JSON"},
        {[&] { Write("notes.txt", "draft"); }, "notes.txt", "not part of a catalogue's source"},
        {[&] { fs::remove(source / story / "banner.svg"); }, story + "banner.svg", "the picture is missing"},
        {[&] { Write(story + "poster.svg", "<svg"); }, story + "poster.svg", "not a readable SVG picture"},
        {[&]
         {
             Write(story + "story.json",
                   R"({"Title": {"en": "T"}, "Description": {"en": "D"}, "Episodes": []})");
         },
         story + "story.json", "\"Episodes\" lists no episode"},
        {[&]
         {
             // Both episodes stay listed, so that the check gets as far as the title's language.
             Write(story + "story.json",
                   R"({"Title": {"fr": "T"}, "Description": {"en": "D"}, "Episodes": ["ep1", "ep2"]})");
         },
         story + "story.json", "the language 'fr'"},
        {[&] { fs::create_directories(source / story / "episodes/ep3"); }, story + "episodes/ep3",
         "not listed in story.json"},
        {[&]
         { Write(story + "episodes/ep2/episode.json", R"({"Title": {"en": "K"}, "Languages": ["en"]})"); },
         story + "episodes/ep2/episode.json", "has a \"Price\""},
        {[&]
         {
             // Keys are matched by case: the command has a "tag", so its "Tag" counts as absent.
             Write(ep1 + "chunks/main/flowchart.json",
                   R"({"Blocks": [{"Tag": "b", "Commands": [{"tag": "x"}]}]})");
         },
         ep1 + "chunks/main/flowchart.json", "block 0, command 0 has no \"Tag\""},
        {[&] { Write(ep1 + "chunks/main/entities.json", R"([{"EntityTag": "x"}])"); },
         ep1 + "chunks/main/entities.json", "entity 0 has no \"TypeTag\""},
        {[&] { fs::remove(source / ep1 / "chunks/main/command-mapping.json"); },
         ep1 + "chunks/main/command-mapping.json", "missing"},
        {[&] { Write(ep1 + "chunks/intro/assets/bg-night.png", "x"); }, ep1 + "chunks/intro/assets/",
         "the tag 'bg-night' is also the asset"},
        {[&] { fs::rename(source / ep1 / "chunks/main", source / ep1 / "chunks/extra"); },
         ep1 + "chunks/extra", "not a chunk folder"},
        {[&] { fs::remove_all(source / ep1 / "chunks/intro"); }, ep1 + "chunks/intro",
         "the episode's intro chunk is missing"},
        // What the app's own reading refuses, with the place inside the file.
        {[&] { Write(ep1 + "chunks/main/entities.json", R"([{"TypeTag": "gemcost", "SafeTag": "x"}])"); },
         ep1 + "chunks/main/entities.json",
         "the app would not read this: The entity has no 'EntityTag'. (at [0])"},
        {[&] { Write(ep1 + "chunks/main/entities.json", R"([{"TypeTag": "dragon", "EntityTag": "d"}])"); },
         ep1 + "chunks/main/entities.json", "Could not find type with tag: 'dragon'. (at [0])"},
        {[&]
         {
             // Well-formed JSON whose value does not fit its declared type, so it fails only when
             // the app's reader converts it.
             Write(ep1 + "chunks/intro/flowchart.json",
                   R"({"Variables": [{"Key": "n", "Type": "integer", "Value": "three"}]})");
         },
         ep1 + "chunks/intro/flowchart.json", "the app would not read this: Expected an integer"},
        {[&]
         {
             // The place is given as a path down to the key, with blocks and commands counted from
             // 0.
             Write(ep1 + "chunks/main/flowchart.json", R"({"Blocks": [{"Tag": "b", "Commands": [
                   {"Tag": "command:flow:call", "callMode": "Sometimes"}]}]})");
         },
         ep1 + "chunks/main/flowchart.json", "(at Blocks[0].Commands[0].callMode)"},
        {[&] { Write(ep1 + "localisation.csv", "Key,Description,Standard,hi\nep1.a,b\n"); },
         ep1 + "localisation.csv", "row 2 has 2 cells where the header has 4"},
        {[&]
         {
             // The bad value is noticed in the config.json made from this file, yet the message
             // must name catalogue.json, where the mistake can be mended.
             Write("catalogue.json",
                   R"({"RootUri": "http://h/", "DefaultLanguage": "en", "Stories": ["lighthouse"],
                   "Shelves": [{"Id": "mystery", "Title": {"en": "M"}}], "Settings": {"AutoplayInterval": "fast"}})");
         },
         "catalogue.json", "the app would not read what this gives: Could not read config.json"},
        {[&] { Write("ads/ads.json", R"({"HomepagePopup": {"Ads": [{"Id": "x", "Type": "banner"}]}})"); },
         "ads/ads.json", "has the type 'banner'"},
    };
    for (const Case& test : cases)
    {
        // Every case starts from a fresh copy, so faults do not add up. The root gets one file
        // with known bytes, which must survive the failure.
        fs::remove_all(source);
        fs::copy(PACK_FIXTURE, source, fs::copy_options::recursive);
        fs::remove_all(out);
        fs::create_directories(out);
        std::ofstream(out / "config.json") << "as it was";
        test.spoil();
        try
        {
            pack::Pack({source, out, std::nullopt});
            // Reached only if Pack did not throw. The failure is noted and the remaining cases
            // still run, whereas an exception of another type would end the test.
            ADD_FAILURE() << "packed despite: " << test.fault;
        }
        catch (const pack::PackError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find((source / test.file).string()), std::string::npos) << message;
            EXPECT_NE(message.find(test.fault), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        EXPECT_EQ(Files(out), (std::map<std::string, std::string>{{"config.json", "as it was"}}))
            << test.fault;
        // Only the source and the root may remain, so a working folder left beside them after a
        // failure is caught too.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << test.fault;
    }
}

TEST_F(PackTest, ProgramExitsWithOneErrorLineOrNothing)
{
    const std::string program = PACK_PROGRAM;
    const auto errors = folder / "errors.txt";
    auto run = [&](const std::string& extra)
    {
        // The quotes keep paths with spaces whole. The redirection empties the file at each run,
        // so Read sees the error output of the latest run alone.
        return std::system(("'" + program + "' " + extra + " '" + source.string() + "' '" + out.string() +
                            "' 2> '" + errors.string() + "'")
                               .c_str());
    };
    EXPECT_EQ(run("--root-uri http://127.0.0.1:9/"), 0);
    EXPECT_EQ(Read(errors), "");
    // Searched for with its quotation marks, so the address has to be the whole JSON string and
    // not part of a longer one.
    EXPECT_NE(Read(out / "config.json").find("\"http://127.0.0.1:9/\""), std::string::npos);
    // An empty array is valid JSON, so this gets past the parser to the check of the list itself.
    Write("languages/languages.json", "[]");
    EXPECT_NE(run(""), 0);
    const std::string line = Read(errors);
    // Compares the complete output: the program's name, the file, the fault and a single line end.
    EXPECT_EQ(line, "quillmere-pack: " + (source / "languages/languages.json").string() +
                        ": the language list is not an array of at least one language\n");
}

} // namespace
} // namespace pack_tests
