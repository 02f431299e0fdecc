/* A host's calls into a plug-in, made from C. The test programs call the
   plug-in through these functions, so that between the host and the plug-in
   there are frames without unwind tables, as there are under a host written
   in C or one that calls through a C layer. An exception that leaves the
   plug-in cannot cross them: the process ends in std::terminate.

   The record is declared here as a C host declares it, field for field;
   record_layout.cpp holds it to the plug-in's own declaration. */
#ifndef OSCINDA_TESTS_FAULTS_C_HOST_H
#define OSCINDA_TESTS_FAULTS_C_HOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct CHostRecord;

typedef intptr_t (*CHostDispatcher)(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value,
                                    void* ptr, float opt);
typedef void (*CHostProcess)(struct CHostRecord* effect, float** inputs, float** outputs, int32_t sampleFrames);
typedef void (*CHostProcessDouble)(struct CHostRecord* effect, double** inputs, double** outputs, int32_t sampleFrames);
typedef void (*CHostSetParameter)(struct CHostRecord* effect, int32_t index, float value);
typedef float (*CHostGetParameter)(struct CHostRecord* effect, int32_t index);
typedef intptr_t (*CHostCallback)(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt);
typedef struct CHostRecord* (*CHostEntry)(CHostCallback callback);

struct CHostRecord {
    int32_t magic;
    CHostDispatcher dispatcher;
    CHostProcess process;
    CHostSetParameter setParameter;
    CHostGetParameter getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    intptr_t resvd1;
    intptr_t resvd2;
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    float ioRatio;
    void* object;
    void* user;
    int32_t uniqueID;
    int32_t version;
    CHostProcess processReplacing;
    CHostProcessDouble processDoubleReplacing;
    char future[56];
};

/* The host's callback: 2400 for the version question (opcode 1), 0 for
   every other request. */
intptr_t cHostCallback(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

/* Each makes one call through the entry or the record and returns its answer. */
struct CHostRecord* cHostCreate(CHostEntry entry);
intptr_t cHostDispatch(struct CHostRecord* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
void cHostSetParameter(struct CHostRecord* effect, int32_t index, float value);
float cHostGetParameter(struct CHostRecord* effect, int32_t index);
void cHostProcess(struct CHostRecord* effect, float** inputs, float** outputs, int32_t sampleFrames);
void cHostProcessReplacing(struct CHostRecord* effect, float** inputs, float** outputs, int32_t sampleFrames);
void cHostProcessDoubleReplacing(struct CHostRecord* effect, double** inputs, double** outputs, int32_t sampleFrames);

#ifdef __cplusplus
}
#endif

#endif
