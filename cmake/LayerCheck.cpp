// Linked with every object of one floor of the house and the floors below it: it builds only while
// no floor calls upward.
int main() { return 0; }
