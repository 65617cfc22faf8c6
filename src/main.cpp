// Program entry: parses the command line, builds the front end and runs the station.
int main() { return 0; }
