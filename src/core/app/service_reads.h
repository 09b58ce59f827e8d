#pragma once

namespace quillmere::service_reads
{

// The flags of services that start-up brings up, read where the facades of this folder decide what to do.
// Until those services are wired in, the answers come from the setters below.
bool FirebaseReady();
bool OfflineMode();
int CloudScriptRevision();

void SetFirebaseReady(bool ready);
void SetOfflineMode(bool offline);
void SetCloudScriptRevision(int revision);

} // namespace quillmere::service_reads
