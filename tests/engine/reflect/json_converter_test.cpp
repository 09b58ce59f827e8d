#include "engine/reflect/json_converter.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_writer.h"
#include "engine/reflect/reflect_error.h"
#include "sample_types.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace engine
{
namespace
{
using namespace samples;

// Reads any integer as a fixed number, to show which converter won.
class FixedInteger : public JsonConverter
{
public:
    explicit FixedInteger(int value) : value_(value) {}
    void Read(JsonView, const ValueType&, void* target, JsonReader&) override
    {
        *static_cast<int*>(target) = value_;
    }

protected:
    bool CanConvert(const ValueType& type, const Registry&) const override { return type.Is<int>(); }

private:
    int value_;
};

class Vector3 : public JsonConverter
{
public:
    void Read(JsonView json, const ValueType&, void* target, JsonReader&) override
    {
        if (!json.IsArray() || json.Size() != 3)
            throw ReadError(std::to_string(json.Size()) +
                            " is not a valid number of arguments for a vector.");
        auto& vector = *static_cast<glm::vec3*>(target);
        for (std::size_t i = 0; i < 3; ++i)
            vector[int(i)] = float(json[i].AsDouble());
    }
    JsonValue Write(const void* source, const ValueType&, JsonWriter&) override
    {
        const auto& vector = *static_cast<const glm::vec3*>(source);
        JsonValue array = JsonValue::Array();
        for (int i = 0; i < 3; ++i)
            array.Push(JsonValue(double(vector[i])));
        return array;
    }

protected:
    bool CanConvert(const ValueType& type, const Registry&) const override { return type.Is<glm::vec3>(); }
};

// Accepts every class; reads the object through the same reader after stepping aside, and counts.
class Counting : public JsonConverter
{
public:
    int reads = 0;
    bool stepAside = true;
    void Read(JsonView json, const ValueType& type, void* target, JsonReader& reader) override
    {
        ++reads;
        if (!stepAside)
        {
            reader.Read(json, type, target); // would meet itself again and again
            return;
        }
        auto aside = StepAside();
        reader.Read(json, type, target);
    }

protected:
    bool CanConvert(const ValueType& type, const Registry&) const override
    {
        return type.kind == ValueKind::Record;
    }
};

class JsonConverterTest : public testing::Test
{
protected:
    void SetUp() override { RegisterSamples(registry); }
    Registry registry;
};

TEST_F(JsonConverterTest, TheFirstConverterThatAcceptsTheTypeReadsIt)
{
    FixedInteger seven(7);
    FixedInteger eight(8);
    Vector3 vector;
    const JsonValue json = JsonValue::Parse(R"({"count": 1, "position": [1, 2, 3], "origin": {"x": 1}})");

    Record record;
    JsonReader(registry, {&vector, &seven, &eight}).Read(json.View(), record);
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.origin.x, 7); // nested values meet the same converters
    EXPECT_EQ(record.position, glm::vec3(1, 2, 3));

    JsonReader(registry, {&vector, &eight, &seven}).Read(json.View(), record);
    EXPECT_EQ(record.count, 8);

    try
    {
        JsonReader(registry, {&vector}).Read(JsonValue::Parse(R"({"position": [1, 2]})").View(), record);
        FAIL();
    }
    catch (const ReadError& error)
    {
        EXPECT_STREQ(error.what(), "2 is not a valid number of arguments for a vector. (at position)");
    }
    // A converter's look at a value of the wrong kind is a reading error too, not a crash.
    EXPECT_THROW(
        JsonReader(registry, {&vector}).Read(JsonValue::Parse(R"({"position": [1, "2", 3]})").View(), record),
        ReadError);
}

TEST_F(JsonConverterTest, SteppingAsideDeclinesOnlyTheNextTypeTest)
{
    Counting counting;
    Record record;
    JsonReader reader(registry, {&counting});
    reader.Read(JsonValue::Parse(R"({"origin": {"x": 1}, "points": [{"y": 2}, {"y": 3}]})").View(), record);
    // The record itself, its origin and two points; each read once, then read normally.
    EXPECT_EQ(counting.reads, 4);
    EXPECT_EQ(record.origin.x, 1);
    EXPECT_EQ(record.points.at(1).y, 3);

    // The step ends with the converter's read even when the test it was meant for never came.
    counting.reads = 0;
    Point point;
    reader.Read(JsonValue::Parse(R"({"x": 4})").View(), point);
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(point.x, 4);
}

TEST_F(JsonConverterTest, ReadingConvertersRefuseToWrite)
{
    FixedInteger seven(7);
    Vector3 vector;
    Record record;
    record.position = {1, 2, 3};
    try
    {
        JsonWriter(registry, {&seven}).Write(record);
        FAIL();
    }
    catch (const WriteError& error)
    {
        EXPECT_STREQ(error.what(), "Writing integer as JSON is not supported.");
    }
    EXPECT_THROW(JsonWriter(registry).Write(record), WriteError); // a vector needs a converter
    EXPECT_EQ(JsonWriter(registry, {&vector}).Write(record).View().Find("position").Dump(), "[1.0,2.0,3.0]");
}

} // namespace
} // namespace engine
