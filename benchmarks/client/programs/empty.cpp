// Linked to everything the client is linked to, and does nothing: what starting any such program costs.
int main() { return 0; }
