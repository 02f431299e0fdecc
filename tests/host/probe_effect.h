// A bare effect and editor built on the frame's base classes, for tests of
// the frame itself: they record which operation the dispatcher reached and
// with which arguments, and let a test decide the editor's answers.
#pragma once

#include <string>

#include "host/audioeffectx.h"
#include "vst_editor/aeffguieditor.h"

// One recorded dispatch. note() rebuilds the whole record on every call, so any field an operation
// does not pass goes back to its zero default instead of keeping the previous operation's value.
struct OperationRecord {
    std::string name;
    VstIntPtr first = 0;
    VstIntPtr second = 0;
    const void* pointer = nullptr;
    float number = 0.0f;
};

class ProbeEffect : public AudioEffectX {
public:
    explicit ProbeEffect(audioMasterCallback hostCallback) : AudioEffectX(hostCallback, 16, 6) {}

    // Overwritten by every recorded operation, so a test can only see the latest one and must read
    // it straight after the call it checks.
    OperationRecord last;

    void processReplacing(float**, float**, VstInt32) override { note("processReplacing"); }
    void open() override { note("open"); }
    void close() override { note("close"); }
    void suspend() override { note("suspend"); }
    void resume() override { note("resume"); }
    // Forwards to the base first, so the effect's stored rate still changes; the unit texts read
    // that rate. The rate is kept in the float field.
    void setSampleRate(float rate) override {
        AudioEffectX::setSampleRate(rate);
        note("setSampleRate", 0, 0, nullptr, rate);
    }
    void setBlockSize(VstInt32 size) override {
        AudioEffectX::setBlockSize(size);
        note("setBlockSize", size);
    }
    void setProgram(VstInt32 program) override {
        AudioEffectX::setProgram(program);
        note("setProgram", program);
    }
    // Only the buffer's address is recorded. Its contents are neither read nor written, so a test
    // can check which buffer arrived but gets no text back.
    void setProgramName(char* name) override { note("setProgramName", 0, 0, name); }
    void getProgramName(char* name) override { note("getProgramName", 0, 0, name); }
    void getParameterLabel(VstInt32 index, char* text) override { note("getParameterLabel", index, 0, text); }
    void getParameterDisplay(VstInt32 index, char* text) override { note("getParameterDisplay", index, 0, text); }
    void getParameterName(VstInt32 index, char* text) override { note("getParameterName", index, 0, text); }
    // isPreset goes in the first field and the address of the caller's pointer in the pointer
    // field. The answer comes from the base unchanged.
    VstInt32 getChunk(void** data, bool isPreset) override {
        note("getChunk", isPreset, 0, data);
        return AudioEffectX::getChunk(data, isPreset);
    }
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override {
        note("setChunk", isPreset, byteSize, data);
        return AudioEffectX::setChunk(data, byteSize, isPreset);
    }
    // Answers true without writing anything into text.
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override {
        note("getProgramNameIndexed", category, index, text);
        return true;
    }
    // The record has a single pointer field, so the input arrangement is stored as an integer in
    // the first field and the output arrangement in the pointer field.
    bool setSpeakerArrangement(VstSpeakerArrangement* in, VstSpeakerArrangement* out) override {
        note("setSpeakerArrangement", reinterpret_cast<VstIntPtr>(in), 0, out);
        return false;
    }
    // This and the operations below give fixed answers, so a test checks only what the dispatcher
    // passes through and returns.
    bool setBypass(bool onOff) override {
        note("setBypass", onOff);
        return false;
    }
    bool setPanLaw(VstInt32 type, float gain) override {
        note("setPanLaw", type, 0, nullptr, gain);
        return false;
    }
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override {
        note("vendorSpecific", index, value, ptr, opt);
        return 0;
    }
    bool offlineNotify(VstAudioFile* files, VstInt32 count, bool start) override {
        note("offlineNotify", count, start, files);
        return false;
    }

private:
    // The defaults let each operation pass only the arguments it has.
    void note(const char* name, VstIntPtr first = 0, VstIntPtr second = 0, const void* pointer = nullptr,
              float number = 0.0f) {
        last = OperationRecord{name, first, second, pointer, number};
    }
};

// An editor whose answers the test sets, and which reports its destruction.
class ProbeEditor : public AEffGUIEditor {
public:
    // destroyedFlag may be null, and the destructor then reports nothing. Otherwise the flag
    // belongs to the test and must outlive the editor.
    ProbeEditor(AudioEffect* owner, bool* destroyedFlag) : AEffGUIEditor(owner), destroyed(destroyedFlag) {}
    ~ProbeEditor() override {
        if (destroyed != nullptr) *destroyed = true;
    }

    // The base open() still runs, then the test's chosen answer is returned whatever the base did.
    bool open(void* ptr) override {
        AEffGUIEditor::open(ptr);
        return openAnswer;
    }
    // Only counts the calls and does not reach the base idle().
    void idle() override { ++idleCount; }
    // Key down and key up share lastKey and keyAnswer, so lastKey alone cannot tell which of the
    // two arrived last.
    bool onKeyDown(VstKeyCode& key) override {
        lastKey = key;
        return keyAnswer;
    }
    bool onKeyUp(VstKeyCode& key) override {
        lastKey = key;
        return keyAnswer;
    }

    bool openAnswer = true;
    bool keyAnswer = true;
    int idleCount = 0;
    // The first field starts at -1, so a test can tell a stored key from the starting value.
    VstKeyCode lastKey{-1, 0, 0};

private:
    // Not owned. It is only written through, in the destructor.
    bool* destroyed;
};
