#pragma once

#include "engine/reflect/json_converter.h"
#include "engine/reflect/type_info.h"

#include <span>
#include <string_view>

namespace quillmere
{

class TagReferenceManager;

// Reads any object of a registered class as the other converters would, then records the references it
// names under "__TaggedProperties", "__TaggedElements" (set from the tag registry once the chunk is read)
// and "__LinkedObjects", "__LinkedElements" (scene objects, set by playback's deferred actions).
class PreReadConverter : public engine::JsonConverter
{
public:
    explicit PreReadConverter(TagReferenceManager& tags) : tags_(tags) {}

    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader& reader) override;
    // Fills an object that already exists and records its references.
    void ReadInto(engine::JsonView json, engine::ObjectRef object, engine::JsonReader& reader,
                  std::span<const std::string_view> skip = {});
    void RecordReferences(engine::JsonView json, engine::ObjectRef object, const engine::Registry& types);

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    TagReferenceManager& tags_;
};

} // namespace quillmere
