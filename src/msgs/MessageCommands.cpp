#include "msgs/MessageCommands.h"

namespace zelt {

// Will ask for the addressee and the text and queue the line; without the
// outgoing message buffer nothing is queued.
void MsgCompose(Station&) {}
// Will ask for the line number and erase that outgoing line.
void MsgErase(Station&) {}
// Will draw the message page.
void MsgPage(Station&) {}
// Will draw the bulletin page.
void BulletinPage(Station&) {}
// Will draw the MAIL page.
void MailPage(Station&) {}
// Will drop incoming message line 1 and move the others up.
void deleteFirstIncoming(Station&) {}
// Will empty the bulletin page.
void eraseBulletins(Station&) {}

}  // namespace zelt
