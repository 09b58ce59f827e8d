/*
 * Names the two members of each data field for the type system: the variable reference and the
 * literal used when that reference is null.
 */
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

void BooleanData::Describe(engine::Type<BooleanData>& type)
{
    type.Member("booleanRef", &BooleanData::ref).Member("booleanVal", &BooleanData::val);
}
void IntegerData::Describe(engine::Type<IntegerData>& type)
{
    type.Member("integerRef", &IntegerData::ref).Member("integerVal", &IntegerData::val);
}
void FloatData::Describe(engine::Type<FloatData>& type)
{
    type.Member("floatRef", &FloatData::ref).Member("floatVal", &FloatData::val);
}
void StringData::Describe(engine::Type<StringData>& type)
{
    type.Member("stringRef", &StringData::ref).Member("stringVal", &StringData::val);
}
// Uses the same member names as StringData, so both text types are described alike.
void StringDataMulti::Describe(engine::Type<StringDataMulti>& type)
{
    type.Member("stringRef", &StringDataMulti::ref).Member("stringVal", &StringDataMulti::val);
}

} // namespace verdel
