// Links every object of the platform library with nothing above it: a
// platform source that calls into core, a subsystem or a front end fails to
// link here.
int main() { return 0; }
