/*
 * Holds three start-up values at file level, each read returning what the matching setter last
 * stored.
 */
#include "core/app/service_reads.h"

namespace quillmere::service_reads
{
namespace
{
// Until a setter runs, Firebase counts as not ready, the app as online and the revision as 0.
bool firebaseReady = false;
bool offlineMode = false;
int cloudScriptRevision = 0;
} // namespace

bool FirebaseReady()
{
    return firebaseReady;
}
bool OfflineMode()
{
    return offlineMode;
}
int CloudScriptRevision()
{
    return cloudScriptRevision;
}

void SetFirebaseReady(bool ready)
{
    firebaseReady = ready;
}
void SetOfflineMode(bool offline)
{
    offlineMode = offline;
}
void SetCloudScriptRevision(int revision)
{
    cloudScriptRevision = revision;
}

} // namespace quillmere::service_reads
