// The operator's message commands and the traffic pages.
#pragma once

namespace zelt {

struct Station;

// "S" and F2: compose an outgoing message (the selected station is the
// addressee when one is hooked).
void MsgCompose(Station& st);
// "E": "Enter which OUTGOING line number to Erase [or ENTER to cancel]".
void MsgErase(Station& st);
// "R" (and after every change of the buffers): the message page, "MSGS".
void MsgPage(Station& st);
// "B": the bulletin page, "BLTNS".
void BulletinPage(Station& st);
// "T": the MAIL page, traffic between other stations, "MAIL".
void MailPage(Station& st);
// "K" on the message page: the first incoming message line is deleted.
void deleteFirstIncoming(Station& st);
// Alt-E on the bulletin page: the bulletins are erased.
void eraseBulletins(Station& st);

}  // namespace zelt
