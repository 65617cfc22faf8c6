// The operator's message commands and the traffic pages.
#pragma once

namespace zelt {

struct Station;

// "S" and F2: compose an outgoing message (the selected station is the
// addressee when one is hooked).
void MsgCompose(Station& st);
// "E": "Enter which OUTGOING line number to Erase [or ENTER to cancel]".
void MsgErase(Station& st);
// The erase step: the first acknowledged line goes; without one, and when
// not composing, the operator names a line. Runs on the message page, while
// composing and on the 640 x 200 display; the page is drawn after. True when
// a line was removed.
bool eraseOutgoing(Station& st, bool composing);
// "R" (and after every change of the buffers): the message page, "MSGS".
void MsgPage(Station& st);
// The text row of the first outgoing line on the message page (the
// incoming lines follow the outgoing ones, ending above the prompt line).
int firstMessageRow(const Station& st);
// "B": the bulletin page, "BLTNS".
void BulletinPage(Station& st);
// "T": the MAIL page, traffic between other stations, "MAIL".
void MailPage(Station& st);
// "K" on the message page: the first incoming message line is deleted.
void deleteFirstIncoming(Station& st);
// Alt-E on the bulletin page: the bulletins are erased.
void eraseBulletins(Station& st);

}  // namespace zelt
