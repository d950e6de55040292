/*
 * Finds and runs the handler for a message or command. DispatchToMap starts at the table of the
 * object's own class, follows the base links and calls the thunk of each entry that Matches
 * accepts until one returns TRUE. OnCmdMsg feeds commands into the same search.
 */
#include "MessageMap.h"

namespace {

bool Matches(const KvaMsgMapEntry& e, KvaEntryKind kind, UINT message, UINT code, UINT id)
{
    if (e.kind != kind) return false;
    switch (kind) {
    case KvaEntryKind::Message:
    case KvaEntryKind::ReflectMessage:
        return e.message == message;
    case KvaEntryKind::Registered:
        // Zero means the variable holds no registered number, so such an entry matches nothing.
        return e.registered && *e.registered != 0 && *e.registered == message;
    case KvaEntryKind::Command:
    case KvaEntryKind::Notify:
        return e.code == code && id >= e.idFirst && id <= e.idLast;
    case KvaEntryKind::ReflectCommand:
    case KvaEntryKind::ReflectNotify:
        return e.code == code;
    case KvaEntryKind::End:
        break;
    }
    return false;
}

} // namespace

const KvaMessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root map has no entries and no base, which ends the walk up the chain.
    static const KvaMsgMapEntry entries[] = {{KvaEntryKind::End, 0, 0, 0, 0, nullptr, nullptr}};
    static const KvaMessageMap map = {nullptr, entries};
    return &map;
}

const KvaMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchToMap(KvaEntryKind kind, KvaMsgCall& call, UINT message, UINT code, UINT id)
{
    for (const KvaMessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const KvaMsgMapEntry* e = map->entries; e->kind != KvaEntryKind::End; ++e) {
            if (!Matches(*e, kind, message, code, id)) continue;
            call.id = id;
            if (e->thunk(this, call)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    // MAKEWPARAM keeps only 16 bits of code, so CN_UPDATE_COMMAND_UI would read back as 0xFFFF;
    // the full value goes to the match separately.
    KvaMsgCall call = {WM_COMMAND, MAKEWPARAM(id, code), 0, id, extra, 0};
    return DispatchToMap(KvaEntryKind::Command, call, WM_COMMAND, static_cast<UINT>(code), id);
}
