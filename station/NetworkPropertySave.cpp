// The hand-over of the record the editor's OK assembled, both editions.
#include "NetworkProperty.h"

#include <cstring>

#include "base/Globals.h"
#include "base/ShellServices.h"
#include "station/EditedProfile.h"
#include "station/ProfileList.h"
#include "station/WLanProfilePage.h"

void CNetworkProperty::CopyField(char* field, size_t size, const char* text) { CopyTextField(field, size, text); }

void CNetworkProperty::HandOff()
{
    const ProfileRecord& r = *m_pProfile;
    if (m_bModalForm) {
        // The caller stores the result; IDOK tells it the record was written back.
        if (m_pCallerProfile) std::memcpy(m_pCallerProfile, &r, sizeof r);
        m_bLastOkStored = true;
        g_bProfileEditorOpen = 0;
        EndDialog(IDOK);
        return;
    }
    if (m_bApMode) {
        if (ProfileRecord* apConfig = ApConfigPageProfile()) {
            std::memcpy(apConfig, &r, sizeof r);
            m_bLastOkStored = true;
        }
        return;
    }
    CWLanProfilePage* page = g_pStationProfilePage;
    if (!page) return;
    std::memcpy(&page->StagedProfile, &r, sizeof r);
    // Saved under the name it was stored under, the record replaces itself, not the first record
    // of that name: where names repeat, the other records of the name are not this one.
    const bool replaced = page->RemoveProfileByName(r.szProfileName, StoredTwinOf(r.szProfileName));
    // A full list keeps the record out.
    m_bLastOkStored = page->AddEditedProfile(replaced);
    if (!m_bLastOkStored) return;
    // The saved record stands last now; another OK replaces it again.
    const auto& list = page->ProfileList;
    m_strStoredName = r.szProfileName;
    m_nStoredTwin = ProfileTwinPlace(list.records, list.count, list.count - 1);
}
