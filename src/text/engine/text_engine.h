#pragma once

namespace quillmere
{

// Makes the text engine the UI's way to draw text: every label the toolkit asks for is an I18NText.
void RegisterTextEngine();

} // namespace quillmere
