#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class JsonValue;
struct JsonMember;

enum class JsonKind
{
    Null,
    Bool,
    Integer, // a number without fraction or exponent that fits 64 bits (signed or unsigned)
    Float,   // any other number
    String,
    Array,
    Object
};

// A read-only look at one value inside a JsonValue; valid while that value lives and is not changed.
// A default view is absent (Exists() is false) and reads as null.
// Object members keep document order. An accessor called on a value of another kind throws ReadError.
class JsonView
{
public:
    JsonView() = default;

    JsonKind Kind() const;
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsNumber() const { return Kind() == JsonKind::Integer || Kind() == JsonKind::Float; }

    bool AsBool() const;
    std::string_view AsString() const;
    double AsDouble() const;
    // Integer only: whether the number is above the signed 64-bit range, and its two's-complement bits.
    bool IsUnsigned() const;
    std::uint64_t AsBits() const;

    // Arrays: elements; objects: members.
    std::size_t Size() const;
    JsonView operator[](std::size_t index) const;
    JsonMember MemberAt(std::size_t index) const;
    // Objects: the first member with exactly this key, or a view for which Exists() is false.
    JsonView Find(std::string_view key) const;
    bool Exists() const { return node_ != nullptr; }

    class MemberRange;
    MemberRange Members() const;

    JsonValue Copy() const;
    std::string Dump(int indent = -1) const;

private:
    friend class JsonValue;
    explicit JsonView(const void* node) : node_(node) {}
    const void* node_ = nullptr;
};

struct JsonMember
{
    std::string_view key;
    JsonView value;
};

class JsonView::MemberRange
{
public:
    class Iterator
    {
    public:
        Iterator(JsonView object, std::size_t index) : object_(object), index_(index) {}
        JsonMember operator*() const { return object_.MemberAt(index_); }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        JsonView object_;
        std::size_t index_;
    };

    explicit MemberRange(JsonView object) : object_(object) {}
    Iterator begin() const { return {object_, 0}; }
    Iterator end() const { return {object_, object_.Size()}; }

private:
    JsonView object_;
};

inline JsonView::MemberRange JsonView::Members() const
{
    return MemberRange(*this);
}

// An owned JSON value whose objects keep the order in which their members were read or added.
// A value moved from reads as null and may only be assigned to or destroyed.
class JsonValue
{
public:
    JsonValue(); // null
    JsonValue(std::nullptr_t) : JsonValue() {}
    JsonValue(bool value);
    JsonValue(std::int64_t value);
    JsonValue(std::uint64_t value);
    JsonValue(int value) : JsonValue(static_cast<std::int64_t>(value)) {}
    JsonValue(double value);
    JsonValue(std::string_view text);
    JsonValue(const char* text) : JsonValue(std::string_view(text)) {}
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;
    ~JsonValue();

    static JsonValue Object();
    static JsonValue Array();
    // Throws ReadError naming the line and column of the first fault.
    static JsonValue Parse(std::string_view text);
    // Parse with the same checks and messages, but the members of the top-level object under `key` are
    // left out: a caller that reads a large member piece by piece does not hold it all twice.
    static JsonValue ParseLeavingOut(std::string_view text, std::string_view key);

    JsonView View() const;
    JsonKind Kind() const { return View().Kind(); }

    // Objects: replaces the member with this key or appends it. Arrays: appends.
    void Set(std::string_view key, JsonValue value);
    void Erase(std::string_view key);
    void Push(JsonValue value);

    std::string Dump(int indent = -1) const { return View().Dump(indent); }
    bool operator==(const JsonValue& other) const;

private:
    friend class JsonView;
    struct Node;
    explicit JsonValue(std::unique_ptr<Node> node);
    std::unique_ptr<Node> node_;
};

} // namespace engine
