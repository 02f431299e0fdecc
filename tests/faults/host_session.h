// One host session with the plug-in, every call made through the C layer:
// the instance made, the editor given the host's scale (2x), sized, opened,
// idled, closed and opened again, its scale changed while open (1.5x), its
// idle, keys and knob mode, the program calls, parameter changes and audio,
// and the close. Each step belongs to one phase; the allocator counts (and
// fails) only during the steps of the phase under test.
#pragma once

#include "tests/faults/c_host.h"

enum class SessionPhase { Unarmed, Construction, EditorOpen, EditorEvents, Programs, ParametersAndAudio, Close };

const char* phaseName(SessionPhase phase);

constexpr int kSessionParameters = 6;

// What the plug-in answered. Plain values, so that a session records them
// without allocating.
struct SessionAnswers {
    int created = 0;    // the entry gave a record
    int hasEditor = 0;  // the record announced an editor
    int rectWidth = 0;  // effEditGetRect, before the first open (at 2x)
    int rectHeight = 0;
    int reopenAnswer = 0;                       // effEditOpen again, after the first was closed
    int editorWindows = 0;                      // windows in the host's parent after the second open
    int windowsAfterClose = 0;                  // and after effEditClose
    int closeAnswer = 0;                        // effClose
    float parameters[kSessionParameters] = {};  // read back after the parameter changes

    bool operator==(const SessionAnswers& other) const;
    bool operator!=(const SessionAnswers& other) const { return !(*this == other); }
};

// The host's side of a session.
struct SessionHost {
    CHostEntry entry = nullptr;
    void* parentWindow = nullptr;  // null: the editor opens offscreen
    // The windows the host's parent holds now; null when there is no parent.
    int (*parentWindowChildren)() = nullptr;
    // Told the name of each step as it begins; may be null.
    void (*onStep)(const char* step) = nullptr;
};

// Runs the session. The allocator must be armed and paused: the session
// resumes it for the steps of armedPhase only (for none when it is Unarmed).
SessionAnswers runHostSession(const SessionHost& host, SessionPhase armedPhase);
