// The C layer's record is the plug-in's record, field for field: the same
// memory seen from either side.
#pragma once

#include <cstddef>

#include "host/aeffect.h"
#include "tests/faults/c_host.h"

// The sizes match, so a record the plug-in builds can be read whole through a CHostRecord pointer;
// a field added on one side only stops the build here.
static_assert(sizeof(CHostRecord) == sizeof(AEffect), "the C host's record has the plug-in's size");
// The fields the C layer calls or reads are pinned one by one, from the dispatcher to the trailing
// reserve, so no shift between them goes unnoticed.
static_assert(offsetof(CHostRecord, dispatcher) == offsetof(AEffect, dispatcher) &&
                  offsetof(CHostRecord, process) == offsetof(AEffect, process) &&
                  offsetof(CHostRecord, setParameter) == offsetof(AEffect, setParameter) &&
                  offsetof(CHostRecord, getParameter) == offsetof(AEffect, getParameter) &&
                  offsetof(CHostRecord, numOutputs) == offsetof(AEffect, numOutputs) &&
                  offsetof(CHostRecord, flags) == offsetof(AEffect, flags) &&
                  offsetof(CHostRecord, object) == offsetof(AEffect, object) &&
                  offsetof(CHostRecord, processReplacing) == offsetof(AEffect, processReplacing) &&
                  offsetof(CHostRecord, processDoubleReplacing) == offsetof(AEffect, processDoubleReplacing) &&
                  offsetof(CHostRecord, future) == offsetof(AEffect, future),
              "the C host reads the plug-in's record at the plug-in's offsets");

// Nothing is converted: the same memory is read under the other declaration, which the asserts
// above allow.
inline CHostRecord* asCHostRecord(AEffect* effect) { return reinterpret_cast<CHostRecord*>(effect); }
inline AEffect* asEffect(CHostRecord* record) { return reinterpret_cast<AEffect*>(record); }
// The entry is handed to the C layer typed as taking the C callback and returning the C record.
inline CHostEntry asCHostEntry(AEffect* (*entry)(audioMasterCallback)) { return reinterpret_cast<CHostEntry>(entry); }
