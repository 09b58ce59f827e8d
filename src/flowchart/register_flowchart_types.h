#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// Everything of this folder that files reach: the runtime (namespace verdel), its flow commands and the
// episode files' records; also the builders of the base dialogs.
void RegisterFlowchartTypes(engine::Registry& types);

} // namespace quillmere
