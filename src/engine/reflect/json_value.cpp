/*
 * Wraps nlohmann's ordered_json so that the header needs none of it. A JsonValue owns a Node
 * holding a tree, while a JsonView carries only an untyped pointer to a Json somewhere inside one;
 * View hands that pointer out and Of turns it back. Accessors that need a certain kind check it
 * through Require, which throws ReadError. Text enters through Parse, or through ParseLeavingOut,
 * which puts the LeavingOut filter in front of the library's own tree builder.
 */
#include "engine/reflect/json_value.h"

#include "engine/reflect/reflect_error.h"
#include "engine/reflect/value_type.h"

#include <nlohmann/json.hpp>

namespace engine
{

using Json = nlohmann::ordered_json;

struct JsonValue::Node
{
    Json json;
};

namespace
{
// The pointer must be the address of a Json, not of a Node. A null pointer gives one shared null
// value, so an absent view answers like a JSON null and the accessors need no test of their own.
const Json& Of(const void* node)
{
    static const Json absent;
    return node ? *static_cast<const Json*>(node) : absent;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is for people.
std::string PlainMessage(const std::exception& error)
{
    std::string_view text = error.what();
    if (text.starts_with("[json.exception."))
    {
        if (auto end = text.find("] "); end != std::string_view::npos)
            text.remove_prefix(end + 2);
    }
    return std::string(text);
}
// Converters call the accessors on outside input; a value of another kind is a reading error.
void Require(const void* node, bool holds, std::string_view expected)
{
    if (holds)
        return;
    // With replace, invalid UTF-8 is printed as U+FFFD; the library's default would throw its own
    // exception here in place of the ReadError.
    std::string text = Of(node).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    throw ReadError("Expected " + std::string(expected) + ", got " + text);
}

// Builds the document as the plain parser does, except for the value of each top-level member under one
// key, which is checked and dropped.
class LeavingOut
{
public:
    // The tree is built directly into result, and the key is held as a view, so both must outlive
    // the parse.
    LeavingOut(Json& result, std::string_view key) : dom_(result), key_(key) {}

    bool null()
    {
        return Value([&] { return dom_.null(); });
    }
    bool boolean(bool value)
    {
        return Value([&] { return dom_.boolean(value); });
    }
    bool number_integer(Json::number_integer_t value)
    {
        return Value([&] { return dom_.number_integer(value); });
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        return Value([&] { return dom_.number_unsigned(value); });
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text)
    {
        return Value([&] { return dom_.number_float(value, text); });
    }
    bool string(Json::string_t& value)
    {
        return Value([&] { return dom_.string(value); });
    }
    bool binary(Json::binary_t& value)
    {
        return Value([&] { return dom_.binary(value); });
    }
    // Open and Close keep depth_ up to date for every container, kept or dropped. When they return
    // true the event never reaches dom_, and the true result tells the parser to go on.
    bool start_object(std::size_t size) { return Open() || dom_.start_object(size); }
    bool end_object() { return Close() || dom_.end_object(); }
    bool start_array(std::size_t size) { return Open() || dom_.start_array(size); }
    bool end_array() { return Close() || dom_.end_array(); }
    bool key(Json::string_t& name)
    {
        if (skipping_)
            return true;
        // Depth 1 is directly inside the top-level object; keys of objects in a top-level array
        // are at depth 2 or more. Leaving out "a" from {"a":{"b":[1]},"c":2}, the key starts the
        // skipping, depth_ rises to 3 and falls back to 1, where skipping ends, and "c" is built
        // as usual.
        if (depth_ == 1 && name == key_)
        {
            skipping_ = true;
            return true;
        }
        return dom_.key(name);
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        // Faults inside the dropped value come through here too. dom_ throws on them by default,
        // which is why ParseLeavingOut needs no look at the result of sax_parse.
        return dom_.parse_error(position, token, error);
    }

private:
    template <class F>
    bool Value(F&& build)
    {
        if (!skipping_)
            return build();
        // A scalar directly under the key is met at depth 1 and ends the skipping. One inside a
        // dropped container is at depth 2 or more, so the skipping goes on.
        skipping_ = depth_ > 1;
        return true;
    }
    // True while the container is being left out.
    bool Open()
    {
        ++depth_;
        return skipping_;
    }
    bool Close()
    {
        // Lowered before the test, so the end of the dropped container itself brings depth_ to 1
        // and stops the skipping. It still returns true, because dom_ never saw that container
        // open.
        --depth_;
        if (!skipping_)
            return false;
        skipping_ = depth_ > 1;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::string_view key_;
    int depth_ = 0; // containers open around the next event
    bool skipping_ = false;
};
} // namespace

JsonKind JsonView::Kind() const
{
    switch (Of(node_).type())
    {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return JsonKind::Null;
    case Json::value_t::boolean:
        return JsonKind::Bool;
    // The parser stores non-negative integers as unsigned and negative ones as signed; both count
    // as Integer. An integer too long for 64 bits is stored as a float.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return JsonKind::Integer;
    case Json::value_t::number_float:
        return JsonKind::Float;
    case Json::value_t::string:
        return JsonKind::String;
    case Json::value_t::array:
        return JsonKind::Array;
    case Json::value_t::object:
    case Json::value_t::binary:
        return JsonKind::Object;
    }
    return JsonKind::Null;
}

bool JsonView::AsBool() const
{
    Require(node_, Of(node_).is_boolean(), "true or false");
    return Of(node_).get<bool>();
}

std::string_view JsonView::AsString() const
{
    Require(node_, Of(node_).is_string(), "a string");
    // The view points into the stored string; nothing is copied.
    return Of(node_).get_ref<const std::string&>();
}

double JsonView::AsDouble() const
{
    Require(node_, Of(node_).is_number(), "a number");
    return Of(node_).get<double>();
}

bool JsonView::IsUnsigned() const
{
    // Being stored as unsigned is not enough, since a parsed 5 is too. Only values from
    // 9223372036854775808 up give true.
    return Of(node_).is_number_unsigned() && Of(node_).get<std::uint64_t>() > INT64_MAX;
}

std::uint64_t JsonView::AsBits() const
{
    const Json& json = Of(node_);
    Require(node_, json.is_number_integer(), "an integer");
    // is_number_integer holds for both storage forms, so each is fetched as its own type. A stored
    // -1 comes back as 18446744073709551615.
    if (json.is_number_unsigned())
        return json.get<std::uint64_t>();
    return static_cast<std::uint64_t>(json.get<std::int64_t>());
}

std::size_t JsonView::Size() const
{
    const Json& json = Of(node_);
    // The library gives a scalar the size 1; here it is 0, so going over the Members of anything
    // without members does nothing.
    return json.is_array() || json.is_object() ? json.size() : 0;
}

JsonView JsonView::operator[](std::size_t index) const
{
    // The library's const operator[] does not check the index, so this test must come first.
    Require(node_, Of(node_).is_array() && index < Of(node_).size(),
            "an array of more than " + std::to_string(index) + " elements");
    return JsonView(&Of(node_)[index]);
}

JsonMember JsonView::MemberAt(std::size_t index) const
{
    Require(node_, Of(node_).is_object() && index < Of(node_).size(),
            "an object of more than " + std::to_string(index) + " members");
    const auto& object = Of(node_).get_ref<const Json::object_t&>();
    // ordered_json keeps an object's members in a vector of pairs, which is what allows reaching
    // one by position in constant time.
    const auto& member = object.begin()[static_cast<std::ptrdiff_t>(index)];
    return {member.first, JsonView(&member.second)};
}

JsonView JsonView::Find(std::string_view key) const
{
    if (!Of(node_).is_object())
        return JsonView();
    const auto& object = Of(node_).get_ref<const Json::object_t&>();
    // A linear search: the ordered object has no index by key, so many lookups in a large object
    // add up.
    for (const auto& member : object)
    {
        if (member.first == key)
            return JsonView(&member.second);
    }
    return JsonView();
}

JsonValue JsonView::Copy() const
{
    // Copies the whole subtree, so the result does not depend on the value this view looks into.
    return JsonValue(std::make_unique<JsonValue::Node>(JsonValue::Node{Of(node_)}));
}

std::string JsonView::Dump(int indent) const
{
    return Of(node_).dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonValue::JsonValue() : node_(std::make_unique<Node>()) {}
JsonValue::JsonValue(bool value) : node_(std::make_unique<Node>(Node{Json(value)})) {}
JsonValue::JsonValue(std::int64_t value) : node_(std::make_unique<Node>(Node{Json(value)})) {}
JsonValue::JsonValue(std::uint64_t value) : node_(std::make_unique<Node>(Node{Json(value)})) {}
JsonValue::JsonValue(double value) : node_(std::make_unique<Node>(Node{Json(value)})) {}
JsonValue::JsonValue(std::string_view text) : node_(std::make_unique<Node>(Node{Json(std::string(text))})) {}
// Goes through View and Of rather than the node itself, so copying a value that was moved from
// gives null.
JsonValue::JsonValue(const JsonValue& other) : node_(std::make_unique<Node>(Node{Of(other.View().node_)})) {}
JsonValue::JsonValue(JsonValue&& other) noexcept : node_(std::move(other.node_)) {}
JsonValue::JsonValue(std::unique_ptr<Node> node) : node_(std::move(node)) {}
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(JsonValue other) noexcept
{
    // The argument is already a copy or a moved value, so swapping cannot fail, self-assignment
    // works, and the old tree is freed with the argument.
    std::swap(node_, other.node_);
    return *this;
}

JsonValue JsonValue::Object()
{
    return JsonValue(std::make_unique<Node>(Node{Json::object()}));
}

JsonValue JsonValue::Array()
{
    return JsonValue(std::make_unique<Node>(Node{Json::array()}));
}

JsonValue JsonValue::Parse(std::string_view text)
{
    try
    {
        return JsonValue(std::make_unique<Node>(Node{Json::parse(text)}));
    }
    catch (const Json::exception& error)
    {
        throw ReadError("Damaged JSON: " + PlainMessage(error));
    }
}

JsonValue JsonValue::ParseLeavingOut(std::string_view text, std::string_view key)
{
    try
    {
        // The tree is built inside the node that will own it; if the parse throws, the part built
        // so far is freed with it.
        auto node = std::make_unique<Node>();
        LeavingOut sax(node->json, key);
        Json::sax_parse(text, &sax);
        return JsonValue(std::move(node));
    }
    catch (const Json::exception& error)
    {
        throw ReadError("Damaged JSON: " + PlainMessage(error));
    }
}

JsonView JsonValue::View() const
{
    return JsonView(node_ ? &node_->json : nullptr);
}

void JsonValue::Set(std::string_view key, JsonValue value)
{
    // A new key goes to the end and an existing one keeps its place. A null value first becomes an
    // object; on other kinds the library throws its own exception. The argument must not have been
    // moved from, as its node is used unchecked.
    node_->json[std::string(key)] = std::move(value.node_->json);
}

void JsonValue::Erase(std::string_view key)
{
    // Does nothing on a value that is not an object, or when the key is absent.
    if (node_->json.is_object())
        node_->json.erase(std::string(key));
}

void JsonValue::Push(JsonValue value)
{
    // A null value first becomes an array, as the library's push_back does.
    node_->json.push_back(std::move(value.node_->json));
}

bool JsonValue::operator==(const JsonValue& other) const
{
    // Member order counts, since objects are compared as sequences: {"a":1,"b":2} differs from
    // {"b":2,"a":1}. Numbers compare by value, so 1 equals 1.0.
    return node_->json == other.node_->json;
}

ValueType ValueTraits<JsonValue>::Describe()
{
    return ValueType{
        .kind = ValueKind::Json, .id = typeid(JsonValue), .target = typeid(JsonValue), .name = "JSON value"};
}

} // namespace engine
