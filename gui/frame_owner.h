// What a frame needs from whoever owns it (a panel editor, or a test
// that drives a frame alone): the brackets around a control's gesture and
// time for other work while the user drags. The frame holds its owner
// without owning it; the owner outlives every call into its frame.
#pragma once

class CFrameOwner {
public:
    // A control's gesture starts and ends: every change the user makes in
    // between belongs to it (a host records them as one edit).
    virtual void onEditBegin(long tag) = 0;
    virtual void onEditEnd(long tag) = 0;
    // Between two movements of a drag, which may hold the editor's thread
    // for as long as the user keeps the button down.
    virtual void onDragIdle() = 0;

protected:
    ~CFrameOwner() = default;
};
