#pragma once

/// What the program frees, the allocator mostly keeps for later rather than giving it back to the system. An edit of
/// a long text makes and frees whole copies of it, and so do saving and previewing it: after some keys the program
/// would hold many times the text, mostly free.
namespace FreedMemory {

/// Gives that memory back to the system, in a thread of its own, once nothing has asked for this for a while: while
/// the typing goes on, the allocator takes the next copies from it. Called in the main thread; does nothing before
/// the application exists.
void giveBackAfterPause();

}
