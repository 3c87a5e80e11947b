# Response curve model (plain C++).
