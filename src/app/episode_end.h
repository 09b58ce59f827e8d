#pragma once

namespace quillmere
{

// Serves what the end of an episode asks of the content folder (the cache, the unlock of the next episode)
// and of the reader's account (access, ownership, finished episodes, statistics, sharing). Call once, after
// the app's services exist.
void ConnectEpisodeEnd();

} // namespace quillmere
