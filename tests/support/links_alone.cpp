// Linked with one folder of src/ and the folders below it, and nothing
// else: every object of those folders must find what it uses there, so a
// folder that leans on one above it fails the build.
int main() { return 0; }
