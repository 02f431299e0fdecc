/* Built without unwind tables and without sibling calls (CMakeLists.txt), so
   that each function keeps a frame of its own between its caller and the
   plug-in, and the unwinder finds nothing that lets it past. Each call's
   answer passes through a volatile for the same reason. */
#include "tests/faults/c_host.h"

enum { kAudioMasterVersion = 1, kHostVersion = 2400 };

intptr_t cHostCallback(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt) {
    (void)effect;
    (void)index;
    (void)value;
    (void)ptr;
    (void)opt;
    return opcode == kAudioMasterVersion ? kHostVersion : 0;
}

struct CHostRecord* cHostCreate(CHostEntry entry) {
    struct CHostRecord* volatile record = entry(cHostCallback);
    return record;
}

intptr_t cHostDispatch(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt) {
    volatile intptr_t answer = effect->dispatcher(effect, opcode, index, value, ptr, opt);
    return answer;
}

void cHostSetParameter(struct CHostRecord* effect, int32_t index, float value) {
    effect->setParameter(effect, index, value);
}

float cHostGetParameter(struct CHostRecord* effect, int32_t index) {
    volatile float value = effect->getParameter(effect, index);
    return value;
}

void cHostProcess(struct CHostRecord* effect, float** inputs, float** outputs, int32_t sampleFrames) {
    effect->process(effect, inputs, outputs, sampleFrames);
}

void cHostProcessReplacing(struct CHostRecord* effect, float** inputs, float** outputs, int32_t sampleFrames) {
    effect->processReplacing(effect, inputs, outputs, sampleFrames);
}

void cHostProcessDoubleReplacing(struct CHostRecord* effect, double** inputs, double** outputs, int32_t sampleFrames) {
    effect->processDoubleReplacing(effect, inputs, outputs, sampleFrames);
}
